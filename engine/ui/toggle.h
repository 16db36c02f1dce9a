#pragma once

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class ToggleGroup;

// An on/off switch. A click or a submit flips it while it can react. Every change of the value raises
// `onValueChanged` with the new value (setting the value it already has does nothing); in a group that
// keeps one on, turning the only active toggle off leaves it on and reports "on" again.
//
// A toggle belongs to its group while it is active and enabled: it registers when enabled (at the end of the
// group's list, which is the order the group turns the others off in) and unregisters when disabled.
class Toggle : public Selectable, public IPointerClick, public ISubmit {
 public:
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // With `notify` false the value changes without raising onValueChanged (the group still turns the others
  // off, silently as well).
  void SetIsOn(bool value, bool notify = true);
  void SetIsOnWithoutNotify(bool value) { SetIsOn(value, false); }

  ToggleGroup* GetGroup() const { return group_.Get(); }
  // Leaves the old group and joins the new one (when active); joining while on turns the group's others off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerData& pointer) override;
  void OnSubmit() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetToggleGroup(ToggleGroup* group, bool setMember);
  void Flip();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
