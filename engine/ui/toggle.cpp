/*
 * Switches a value on and off and reconciles it with an optional group. Enabling registers with
 * the group and disabling unregisters, while group_ itself is kept so that enabling again rejoins.
 * Clicks and submits flip the value through SetIsOn, where the group can overrule a switch-off.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value, bool notify) {
  if (isOn_ == value) return;
  isOn_ = value;
  ToggleGroup* group = group_.Get();
  if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // Turning on claims the group; turning off the last one on is undone when the group keeps one on.
    if (isOn_ || (!group->AnyTogglesOn() && !group->GetAllowSwitchOff())) {
      isOn_ = true;
      group->NotifyToggleOn(*this, notify);
    }
  }
  // After an undone switch-off the event still goes out, carrying true.
  if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) { SetToggleGroup(group, true); }

void Toggle::SetToggleGroup(ToggleGroup* group, bool setMember) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
  // The enable hooks pass false here, so leaving the group on disable does not forget which group
  // it was.
  if (setMember) group_ = group ? Ref<ToggleGroup>::FromThis(group) : Ref<ToggleGroup>();
  if (group && IsActiveAndEnabled()) {
    group->RegisterToggle(*this);
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::OnEnable() { SetToggleGroup(group_.Get(), false); }
void Toggle::OnDisable() { SetToggleGroup(nullptr, false); }

void Toggle::OnPointerClick(const PointerData&) { Flip(); }
void Toggle::OnSubmit() { Flip(); }

void Toggle::Flip() {
  if (!CanReact()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine::ui
