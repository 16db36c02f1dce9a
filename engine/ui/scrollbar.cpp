/*
 * Keeps the raw value and snaps it only when read, so changing the number of steps snaps again
 * from the original value. Both setters compare the reading before and after the write to decide
 * on the event, and pointer input takes the same route through SetValue.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

#include "engine/ui/pointer_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_math.h"

namespace engine::ui {

float Scrollbar::GetValue() const {
  if (numberOfSteps_ <= 1) return value_;
  const float last = static_cast<float>(numberOfSteps_ - 1);
  // With 5 steps, 0.6 becomes 2.4, rounds to 2 and reads as 0.5.
  return RoundHalfEven(value_ * last) / last;
}

void Scrollbar::Set(float value, bool notify) {
  if (std::isnan(value)) return;
  const float before = GetValue();
  value_ = ClampTo(value, 0.f, 1.f);
  const float after = GetValue();
  if (notify && after != before) onValueChanged.Raise(after);
}

void Scrollbar::SetSize(float size) { size_ = std::isnan(size) ? 0.f : ClampTo(size, 0.f, 1.f); }

void Scrollbar::SetNumberOfSteps(int steps) {
  if (steps == numberOfSteps_) return;
  const float before = GetValue();
  numberOfSteps_ = steps;
  const float after = GetValue();
  if (after != before) onValueChanged.Raise(after);
}

void Scrollbar::SetFromPointer(glm::vec2 screenPosition) {
  if (!CanReact()) return;
  const RectTransform* rect = GetRectTransform();
  float fraction = 0.f;
  // A handle as long as the bar has no room to travel, so PointerFraction fails and the value
  // stays.
  if (rect && PointerFraction(*rect, screenPosition, direction_, size_, fraction)) SetValue(fraction);
}

void Scrollbar::OnPointerDown(const PointerData& pointer) { SetFromPointer(pointer.position); }
void Scrollbar::OnDrag(const PointerData& pointer) { SetFromPointer(pointer.position); }

}  // namespace engine::ui
