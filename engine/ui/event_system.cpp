/*
 * Turns touches, or the left mouse button when there are none, into handler calls on interface
 * nodes. Process runs once per frame and hands each active pointer to ProcessPointer, which finds
 * the node under it by Raycast and then runs Press, and either Release or Drag. Each pointer's
 * PointerData carries the nodes remembered at the press from frame to frame until its release
 * erases it. Raycast walks the overlay canvases in draw order, and the front hit becomes the
 * pointer's current node.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/log.h"
#include "engine/type_name.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_dispatch.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

Ref<Node> RefOf(Node* node) { return node ? Ref<Node>::FromThis(node) : Ref<Node>(); }

// Depth-first over one canvas's tree; every drawn graphic takes the next depth, hits are kept.
void Walk(Node& node, Canvas& canvas, bool raycastsAllowed, glm::vec2 point, int& depth, std::vector<RaycastHit>& out) {
  // Returning here skips the whole subtree, so its graphics take no depth numbers either.
  if (!node.IsAlive() || !node.ActiveInHierarchy()) return;
  const RectTransform* rect = RectTransform::Of(node);
  const bool allowed = CanvasGroup::RaycastsThrough(node, rect, raycastsAllowed);
  // Graphics need a rectangle transform, which lists the enabled ones.
  if (rect) {
    for (Graphic* graphic : rect->GetEnabledGraphics()) {
      if (!graphic->IsAlive()) continue;
      // The depth is taken before the hit test, so graphics that are missed or take no hits still
      // use up a number. With three graphics where the middle one is no raycast target, the hits
      // carry depths 0 and 2.
      const int d = depth++;
      glm::vec3 world;
      if (allowed && graphic->GetRaycastTarget() && graphic->ContainsScreenPoint(point, &world))
        out.push_back({graphic, &node, &canvas, d, world});
    }
  }
  // Children come after the node's own graphics and so rank above them, with later siblings above
  // earlier ones.
  for (int i = 0; i < node.GetChildCount(); ++i) Walk(*node.GetChild(i), canvas, allowed, point, depth, out);
}

}  // namespace

void LogHandlerException(const Component& handler, const char* event, const char* what) {
  std::string line = "[EventSystem] Exception in ";
  line += event;
  line += " of '";
  // The name is read only while the handler is attached; a detached one is logged as '?'.
  line += handler.IsAttached() ? handler.GetName() : std::string("?");
  line += "' (" + TypeNameOf(handler) + "): ";
  line += what;
  Log::Error(line, &handler);
}

EventSystem::EventSystem(UiSystem& ui) : ui_(ui) {}

void EventSystem::SetDragThreshold(float pixels) {
  // Written as a negated comparison so that NaN is refused too; the old threshold then stays.
  if (!(pixels >= 0.f)) {
    Log::Error("[EventSystem] The drag threshold must be 0 or more pixels, got " + std::to_string(pixels));
    return;
  }
  dragThreshold_ = pixels;
}

void EventSystem::Raycast(glm::vec2 screenPosition, std::vector<RaycastHit>& out) {
  out.clear();
  int depth = 0;
  // One depth counter runs through all the canvases, so graphics of a later canvas rank above
  // those of an earlier one.
  for (Canvas* canvas : ui_.GetOverlayCanvases()) Walk(canvas->GetNode(), *canvas, true, screenPosition, depth, out);
  // The walk goes bottom up, so the hits come in rising depth.
  std::reverse(out.begin(), out.end());
}

bool EventSystem::Submit(Node& node) {
  return Execute<ISubmit>(&node, "OnSubmit", [](ISubmit& h) { h.OnSubmit(); });
}

// The result points into pointers_, so it must not be kept past the next Process, which may add or
// erase entries.
const PointerData* EventSystem::FindPointer(int pointerId) const {
  for (const auto& p : pointers_)
    if (p.pointerId == pointerId) return &p;
  return nullptr;
}

PointerData& EventSystem::PointerFor(int id, bool& created) {
  for (auto& p : pointers_)
    if (p.pointerId == id) {
      created = false;
      return p;
    }
  created = true;
  PointerData& p = pointers_.emplace_back();
  p.pointerId = id;
  return p;
}

void EventSystem::Process(const Input& input) {
  seen_.clear();
  // Any touch shuts out the mouse. A mouse pointer that was down is then missing from seen_ and is
  // released by the loop below.
  if (input.TouchCount() > 0) {
    for (int i = 0; i < input.TouchCount(); ++i) {
      const Touch& touch = input.GetTouch(i);
      seen_.push_back(touch.fingerId);
      const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
      ProcessPointer(touch.fingerId, touch.position, touch.phase == TouchPhase::Began, released);
    }
  } else if (input.GetMouseButton(0) || input.GetMouseButtonUp(0)) {
    // The button-up frame counts as well, so the release happens at the current mouse position and
    // not through the loop for vanished pointers.
    seen_.push_back(kMousePointerId);
    ProcessPointer(kMousePointerId, input.MousePosition(), input.GetMouseButtonDown(0), input.GetMouseButtonUp(0));
  }
  // Pointers that left without an end are released where they were last seen.
  for (std::size_t i = 0; i < pointers_.size();) {
    if (std::find(seen_.begin(), seen_.end(), pointers_[i].pointerId) != seen_.end()) {
      ++i;
      continue;
    }
    PointerData& p = pointers_[i];
    p.delta = {0.f, 0.f};
    // Cast again because the interface may have changed since this pointer was last processed.
    Raycast(p.position, hits_);
    p.currentNode = hits_.empty() ? Ref<Node>() : RefOf(hits_.front().node);
    Release(p);
    // The index stays put, since the erase moves the next pointer into this slot.
    pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void EventSystem::ProcessPointer(int id, glm::vec2 position, bool pressed, bool released) {
  bool created = false;
  PointerData& p = PointerFor(id, created);
  // A pointer first seen now was pressed now, whatever its phase says.
  pressed = pressed || created;
  if (pressed) {
    // A new press has no earlier position to measure from.
    p.delta = {0.f, 0.f};
  } else {
    p.delta = position - p.position;
  }
  p.position = position;
  // A pointer held still skips the raycast and keeps the node found earlier.
  if (pressed || released || p.IsMoving()) {
    Raycast(position, hits_);
    p.currentNode = hits_.empty() ? Ref<Node>() : RefOf(hits_.front().node);
  }
  // Press comes before Release, so a tap that begins and ends within one frame still gets its
  // down, up and click.
  if (pressed) Press(p);
  if (released) {
    Release(p);
    std::erase_if(pointers_, [id](const PointerData& q) { return q.pointerId == id; });
  } else {
    Drag(p);
  }
}

void EventSystem::Press(PointerData& p) {
  p.eligibleForClick = true;
  p.dragging = false;
  p.pressPosition = p.position;
  Node* pressed = ExecuteHierarchy<IPointerDown>(p.currentNode.Get(), "OnPointerDown",
                                                 [&p](IPointerDown& h) { h.OnPointerDown(p); });
  // Looked up after the down handlers, which may have changed what is under the pointer.
  Node* over = p.currentNode.Get();
  Node* click = FindHandler<IPointerClick>(over);
  // Without a living pointer-down handler the click handler's node stands in, so that it still
  // receives the pointer-up.
  p.pressNode = RefOf(pressed && pressed->IsAlive() ? pressed : click);
  p.rawPressNode = RefOf(over);
  p.clickNode = RefOf(click);
  // This may be a different node from the press node, for instance a draggable ancestor of a
  // pressed button.
  p.dragNode = RefOf(FindHandler<IDrag>(over));
}

void EventSystem::Release(PointerData& p) {
  Node* over = p.currentNode.Get();
  Execute<IPointerUp>(p.pressNode.Get(), "OnPointerUp", [&p](IPointerUp& h) { h.OnPointerUp(p); });
  Node* click = FindHandler<IPointerClick>(over);
  // The test on click matters: with no click handler at either end both sides would be null and
  // compare equal.
  if (p.eligibleForClick && click && p.clickNode.Get() == click)
    Execute<IPointerClick>(click, "OnPointerClick", [&p](IPointerClick& h) { h.OnPointerClick(p); });
  // Settled before the drop handlers run. dragNode and the dragging flag outlive the other
  // references, so end-drag handlers still see them.
  const bool dragged = p.dragging && p.dragNode.Get();
  if (dragged) ExecuteHierarchy<IDrop>(p.currentNode.Get(), "OnDrop", [&p](IDrop& h) { h.OnDrop(p); });
  p.eligibleForClick = false;
  p.pressNode.Reset();
  p.rawPressNode.Reset();
  p.clickNode.Reset();
  if (dragged) Execute<IEndDrag>(p.dragNode.Get(), "OnEndDrag", [&p](IEndDrag& h) { h.OnEndDrag(p); });
  p.dragging = false;
  p.dragNode.Reset();
}

void EventSystem::Drag(PointerData& p) {
  if (!p.IsMoving() || !p.dragNode.Get()) return;
  if (!p.dragging) {
    const glm::vec2 moved = p.position - p.pressPosition;
    // Compares squares to avoid a root. With a threshold of 20, a move of (12, 16) gives 144 + 256
    // = 400, which is not below 400, so the drag starts.
    if (glm::dot(moved, moved) < dragThreshold_ * dragThreshold_) return;
    // The dragging flag is still false during begin-drag and true by the first drag event, which
    // follows in this same call.
    Execute<IBeginDrag>(p.dragNode.Get(), "OnBeginDrag", [&p](IBeginDrag& h) { h.OnBeginDrag(p); });
    p.dragging = true;
  }
  p.eligibleForClick = false;
  // The press belongs to the drag from now on: a press handler that is not the drag handler is let go.
  if (Node* press = p.pressNode.Get(); press && press != p.dragNode.Get()) {
    Execute<IPointerUp>(press, "OnPointerUp", [&p](IPointerUp& h) { h.OnPointerUp(p); });
    // Cleared so that Release does not send this node a second pointer-up.
    p.pressNode.Reset();
    p.rawPressNode.Reset();
  }
  Execute<IDrag>(p.dragNode.Get(), "OnDrag", [&p](IDrag& h) { h.OnDrag(p); });
}

}  // namespace engine::ui
