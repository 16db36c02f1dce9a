/*
 * Turns pointer callbacks into events raised from the frame update. The callbacks record the
 * pointer data and the pressed flag and start the scale tween; Update reads that record to raise
 * BtnDown or BtnUp. A static counter links all instances, so one button's hold can silence
 * another's.
 */
#include "toolkit/ui/button_listener.h"

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/transform.h"
#include "engine/tween/tween_manager.h"

namespace toolkit {

int ButtonListener::CountDownBtn = 0;

void ButtonListener::DeclareFields(engine::FieldSink& f) {
  f("_maxScale", _maxScale);
  f("_isMultiTouch", _isMultiTouch);
  engine::Behaviour::DeclareFields(f);
}

void ButtonListener::ScaleTo(float scale) {
  // The running tween is ended first, so a quick press and release do not leave two tweens driving
  // the same scale.
  scaleTween_.Kill();
  scaleTween_ = GetEngine().GetTweens().Scale(GetTransform(), scale, ScaleSeconds);
}

void ButtonListener::OnPointerDown(const engine::ui::PointerData& pointer) {
  ++CountDownBtn;
  ScaleTo(_maxScale);
  _currentEvent = pointer;
  _pressed = true;
}

void ButtonListener::OnPointerUp(const engine::ui::PointerData& pointer) {
  Release();
  ScaleTo(1.f);
  _currentEvent = pointer;
}

void ButtonListener::Release() {
  // Held at zero because ResetButtonListener may clear the counter while a button is still down.
  CountDownBtn = CountDownBtn > 0 ? CountDownBtn - 1 : 0;
  _pressed = false;
}

void ButtonListener::Update() {
  if (!_currentEvent) return;
  if (!_pressed) {
    engine::ui::PointerData released = *_currentEvent;
    // Cleared before the event is raised, so BtnUp comes once per release; the copy keeps the data
    // alive for the handlers.
    _currentEvent.reset();
    BtnUp(released);
    return;
  }
  // With two buttons held the counter is 2, and each stays silent unless it allows multi-touch.
  if (BtnDown.Count() > 0 && (CountDownBtn == 1 || _isMultiTouch)) BtnDown(*_currentEvent);
}

void ButtonListener::OnApplicationFocus(bool focused) {
  if (!focused) ScaleTo(1.f);
}

void ButtonListener::OnDisable() {
  // Without this test, disabling an idle button would take away another button's count.
  if (!_pressed) return;
  Release();
  _currentEvent.reset();
}

}  // namespace toolkit
