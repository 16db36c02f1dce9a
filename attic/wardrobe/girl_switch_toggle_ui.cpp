/*
 * Turns the switch-ons of a heroine's toggle into _onToggleClicked reports carrying
 * _characterType. Toggle() finds the control for the other methods, OnCreate listens to it, and
 * FakeToggle sets _isFakeToggling for ToggleClick to consume on the group's answering switch-on.
 */
#include "attic/wardrobe/girl_switch_toggle_ui.h"

#include "attic/wardrobe/fake_toggle.h"
#include "engine/field_binder.h"
#include "engine/node.h"

namespace attic {

void GirlSwitchToggleUI::OnCreate() {
  if (engine::ui::Toggle* toggle = Toggle()) {
    toggle->onValueChanged.Subscribe(engine::MakeDelegate(this, &GirlSwitchToggleUI::ToggleClick));
    subscribedTo_ = engine::Ref<engine::ui::Toggle>::FromThis(toggle);
  }
}

void GirlSwitchToggleUI::OnDestroy() {
  // Uses the toggle remembered by OnCreate instead of Toggle(), which could pick up a component on
  // the node that was never subscribed to.
  if (engine::ui::Toggle* toggle = subscribedTo_.Get())
    toggle->onValueChanged.Unsubscribe(engine::MakeDelegate(this, &GirlSwitchToggleUI::ToggleClick));
  subscribedTo_.Reset();
}

engine::ui::Toggle* GirlSwitchToggleUI::Toggle() {
  if (!_toggle.Get() && IsAttached())
    if (auto* own = GetNode().GetComponent<engine::ui::Toggle>()) _toggle = engine::Ref<engine::ui::Toggle>::FromThis(own);
  return _toggle.Get();
}

bool GirlSwitchToggleUI::IsActive() const { return IsAttached() && GetNode().ActiveSelf(); }

void GirlSwitchToggleUI::SetActive(bool active) {
  if (IsAttached()) GetNode().SetActive(active);
}

void GirlSwitchToggleUI::ForceToggle() {
  // Without a notification ToggleClick does not run, so no report is raised and _isFakeToggling
  // stays as it was.
  if (engine::ui::Toggle* toggle = Toggle()) toggle->SetIsOnWithoutNotify(true);
}

void GirlSwitchToggleUI::FakeToggle() {
  if (engine::ui::Toggle* toggle = Toggle()) FakeToggleInGroup(*toggle, _isFakeToggling, true);
}

void GirlSwitchToggleUI::ToggleClick(bool isOn) {
  if (!isOn) return;
  if (_isFakeToggling) {
    _isFakeToggling = false;
    return;
  }
  _onToggleClicked.Raise(_characterType);
}

void GirlSwitchToggleUI::DeclareFields(engine::FieldSink& f) {
  f("_characterType", _characterType);
  f("_toggle", _toggle);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace attic
