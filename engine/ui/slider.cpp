/*
 * Holds a value between two limits and maps pointer positions onto it. Each write of the value
 * goes through Set, which clamps, compares and then raises the event unless told not to. A press
 * or drag becomes a fraction in PointerFraction, then a value in SetNormalizedValue, and ends in
 * that same Set.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/pointer_data.h"
#include "engine/ui/ui_math.h"

namespace engine::ui {

bool PointerFraction(const RectTransform& rect, glm::vec2 screenPosition, SlideDirection direction,
                     float handleFraction, float& fraction) {
  glm::vec2 local;
  if (!ScreenToLocal(rect, screenPosition, local)) return false;
  const int axis = (direction == SlideDirection::LeftToRight || direction == SlideDirection::RightToLeft) ? 0 : 1;
  const Rect& r = rect.GetRect();
  // The handle's centre travels over the length less the handle.
  const float handle = r.size[axis] * handleFraction;
  const float travel = r.size[axis] - handle;
  // A handle that fills the rectangle, or a rectangle without length, would divide by zero;
  // `fraction` is left unwritten.
  if (travel <= 0.f) return false;
  // For a rectangle from -50 to 50 and a handle fraction of 0.2, the handle is 20 and the travel
  // 80: a point at -40 gives 0 and one at 0 gives 0.5.
  float f = ClampTo((local[axis] - r.position[axis] - handle * 0.5f) / travel, 0.f, 1.f);
  if (direction == SlideDirection::RightToLeft || direction == SlideDirection::TopToBottom) f = 1.f - f;
  fraction = f;
  return true;
}

float Slider::ClampValue(float value) const {
  float v = ClampTo(value, minValue_, maxValue_);
  if (wholeNumbers_) v = RoundHalfEven(v);
  return v;
}

float Slider::GetValue() const { return wholeNumbers_ ? RoundHalfEven(value_) : value_; }

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) return;
  const float next = ClampValue(value);
  // Compared after clamping, so setting 5 on a slider already at its maximum of 1 raises nothing.
  if (next == value_) return;
  value_ = next;
  if (notify) onValueChanged.Raise(next);
}

void Slider::SetMinValue(float value) {
  if (value == minValue_) return;
  // The limit is stored first because Set clamps against it: lowering the maximum to 0.5 turns a
  // value of 0.8 into 0.5 and raises one event.
  minValue_ = value;
  Set(value_, true);
}

void Slider::SetMaxValue(float value) {
  if (value == maxValue_) return;
  maxValue_ = value;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
  if (value == wholeNumbers_) return;
  wholeNumbers_ = value;
  Set(value_, true);
}

float Slider::GetNormalizedValue() const {
  // Equal limits would make the divisor zero.
  if (minValue_ == maxValue_) return 0.f;
  return ClampTo((GetValue() - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float value) {
  const float t = ClampTo(value, 0.f, 1.f);
  SetValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::SetFromPointer(glm::vec2 screenPosition) {
  if (!CanReact()) return;
  const RectTransform* rect = GetRectTransform();
  float fraction = 0.f;
  // The handle fraction of 0 lets the pointer use the rectangle's whole length.
  if (rect && PointerFraction(*rect, screenPosition, direction_, 0.f, fraction)) SetNormalizedValue(fraction);
}

void Slider::OnPointerDown(const PointerData& pointer) { SetFromPointer(pointer.position); }
void Slider::OnDrag(const PointerData& pointer) { SetFromPointer(pointer.position); }

}  // namespace engine::ui
