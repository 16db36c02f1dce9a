#pragma once

#include <glm/vec2.hpp>

#include "engine/event.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

namespace engine::ui {

// A value 0..1 with a handle `size` (0..1 of the bar). With two or more steps the value reads snapped to the
// nearest of the steps (k / (steps - 1), halves to even); `onValueChanged` is raised, with the snapped value,
// exactly when the value as read changes, whether by setting it, by changing the steps, or by a drag. A press
// or a drag moves the handle's centre to the pointer along the bar's rectangle.
class Scrollbar : public Selectable, public IPointerDown, public IDrag {
 public:
  Event<float> onValueChanged;

  float GetValue() const;
  // Clamped to 0..1.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float GetSize() const { return size_; }
  // Clamped to 0..1.
  void SetSize(float size);
  // 0 or 1 means no snapping.
  int GetNumberOfSteps() const { return numberOfSteps_; }
  void SetNumberOfSteps(int steps);
  SlideDirection GetDirection() const { return direction_; }
  void SetDirection(SlideDirection direction) { direction_ = direction; }

  void OnPointerDown(const PointerData& pointer) override;
  void OnDrag(const PointerData& pointer) override;

 private:
  void Set(float value, bool notify);
  void SetFromPointer(glm::vec2 screenPosition);

  float value_ = 0.f;
  float size_ = 0.2f;
  int numberOfSteps_ = 0;
  SlideDirection direction_ = SlideDirection::LeftToRight;
};

}  // namespace engine::ui
