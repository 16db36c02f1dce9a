#pragma once

#include <glm/vec2.hpp>

#include "engine/event.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class RectTransform;

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum (whole numbers optional, rounded half to even). Every change of the
// value raises `onValueChanged`; changing the limits re-clamps the value and reports when that changed it.
// A press or a drag sets the value from the pointer's place along the slider's rectangle.
class Slider : public Selectable, public IPointerDown, public IDrag {
 public:
  Event<float> onValueChanged;

  float GetMinValue() const { return minValue_; }
  void SetMinValue(float value);
  float GetMaxValue() const { return maxValue_; }
  void SetMaxValue(float value);
  bool GetWholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  SlideDirection GetDirection() const { return direction_; }
  void SetDirection(SlideDirection direction) { direction_ = direction; }

  float GetValue() const;
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // 0..1 between the limits (0 when they are equal).
  float GetNormalizedValue() const;
  void SetNormalizedValue(float value);

  void OnPointerDown(const PointerData& pointer) override;
  void OnDrag(const PointerData& pointer) override;

 private:
  float ClampValue(float value) const;
  void Set(float value, bool notify);
  void SetFromPointer(glm::vec2 screenPosition);

  float minValue_ = 0.f;
  float maxValue_ = 1.f;
  bool wholeNumbers_ = false;
  SlideDirection direction_ = SlideDirection::LeftToRight;
  float value_ = 0.f;
};

// Where a screen point falls along a rectangle in a direction, 0..1 (for sliders and scroll bars); false when
// the point does not reach the rectangle's plane.
bool PointerFraction(const RectTransform& rect, glm::vec2 screenPosition, SlideDirection direction,
                     float handleFraction, float& fraction);


}  // namespace engine::ui
