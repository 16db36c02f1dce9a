#pragma once

#include <optional>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_data.h"

namespace toolkit {

// A press-and-hold button with a press scale effect. While held it raises BtnDown every frame, unless
// another such button is held too and this one does not allow multi-touch; BtnUp comes once, in the frame
// after the release.
class ButtonListener : public engine::Behaviour, public engine::ui::IPointerDown, public engine::ui::IPointerUp {
 public:
  static constexpr float UpdateableMaxScale = 1.1f;
  static constexpr float ScaleSeconds = 0.2f;

  engine::Event<const engine::ui::PointerData&> BtnDown;
  engine::Event<const engine::ui::PointerData&> BtnUp;

  // The number of these buttons held right now, shared by all.
  static int CountDownBtn;
  static void ResetButtonListener() { CountDownBtn = 0; }

  void UpdateMaxScale() { _maxScale = UpdateableMaxScale; }
  bool IsPressed() const { return _pressed; }
  void SetMultiTouch(bool value) { _isMultiTouch = value; }

  void OnPointerDown(const engine::ui::PointerData& pointer) override;
  void OnPointerUp(const engine::ui::PointerData& pointer) override;

 protected:
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  // A button switched off or destroyed while held counts as released, or every other one stays held back.
  void OnDisable() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Release();
  void ScaleTo(float scale);

  bool _pressed = false;
  std::optional<engine::ui::PointerData> _currentEvent;
  float _maxScale = UpdateableMaxScale;
  bool _isMultiTouch = false;
  engine::Tween scaleTween_;
};

}  // namespace toolkit
