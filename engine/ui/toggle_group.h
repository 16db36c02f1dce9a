#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on. Without `allowSwitchOff` it also keeps one on: the active toggle
// cannot be switched off by itself, and when the group is enabled or starts with none on, its first toggle
// is turned on. Toggles are listed in registration order; turning one on turns the others off, in that
// order, each with its own report.
class ToggleGroup : public Behaviour {
 public:
  bool GetAllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

  // Adds the toggle at the end of the list (once).
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  // Turns every other registered toggle off (with or without their reports). A toggle that is not registered
  // is refused with an error line.
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);

  bool AnyTogglesOn() const;
  // The registered toggles that are on, in registration order.
  void ActiveToggles(std::vector<Toggle*>& out) const;
  Toggle* GetFirstActiveToggle() const;
  // Every toggle off, even without allowSwitchOff.
  void SetAllTogglesOff(bool sendCallback = true);
  // None on without allowSwitchOff: the first one on. More than one on: all but the first off.
  void EnsureValidState();

  int GetToggleCount() const;
  Toggle* GetToggle(int index) const;

 protected:
  void OnEnable() override { EnsureValidState(); }
  void OnStart() override { EnsureValidState(); }

 private:
  // The live toggles, in order (copied so that reports may change the list).
  void Snapshot(std::vector<Toggle*>& out) const;

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
