#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/input.h"
#include "engine/ui/pointer_data.h"

namespace engine::ui {

class UiSystem;

// Turns the engine's touches (or, with no finger down, the left mouse button) into pointer events for the
// interface, in the frame's input phase, so handlers run before the frame's updates and see the same touches
// as Input does.
//
// Per pointer: the press goes to the first pointer-down handler under it (bubbling up the hierarchy); the
// click and drag handlers under it are remembered. Moving it the drag threshold away from the press starts a
// drag (begin-drag, then a drag event per movement); from then on it does not click. The release sends
// pointer-up to the press handler, a click when it is still over the click handler it was pressed on, a drop
// to the drop handler under it when it dragged, then end-drag. A finger that vanishes without an end is
// released where it was last seen.
class EventSystem {
 public:
  // Pixels between press and pointer before a drag starts; about 3 mm on a phone screen.
  static constexpr float kDefaultDragThreshold = 20.f;

  explicit EventSystem(UiSystem& ui);
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  float GetDragThreshold() const { return dragThreshold_; }
  // A negative threshold is refused with an error line.
  void SetDragThreshold(float pixels);

  // The graphics under a screen point, topmost first: active and enabled raycast-target graphics of root
  // overlay canvases whose rectangle holds the point, not under a canvas group that does not block raycasts.
  void Raycast(glm::vec2 screenPosition, std::vector<RaycastHit>& out);

  // Sends a submit event to the node's own handlers (no bubbling); returns whether one took it.
  bool Submit(Node& node);

  // The pointer with that id while it is down, or null.
  const PointerData* FindPointer(int pointerId) const;
  int GetPointerCount() const { return static_cast<int>(pointers_.size()); }

  // The frame loop's input phase.
  void Process(const Input& input);

 private:
  static constexpr int kMousePointerId = -1;

  void ProcessPointer(int id, glm::vec2 position, bool pressed, bool released);
  void Press(PointerData& pointer);
  void Release(PointerData& pointer);
  void Drag(PointerData& pointer);
  PointerData& PointerFor(int id, bool& created);

  UiSystem& ui_;
  float dragThreshold_ = kDefaultDragThreshold;
  std::vector<PointerData> pointers_;
  std::vector<int> seen_;
  std::vector<RaycastHit> hits_;
};

}  // namespace engine::ui
