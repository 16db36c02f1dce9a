/*
 * Keeps a list of weakly held toggles and enforces which of them may be on. Membership changes
 * through register and unregister; methods that switch toggles first copy the live ones into a
 * local vector, because the callbacks raised by SetIsOn can alter the list. Methods that only read
 * walk the list directly and skip references whose toggle is gone.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  for (const auto& t : toggles_)
    if (t.Get() == &toggle) return;
  toggles_.push_back(Ref<Toggle>::FromThis(&toggle));
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  // Dead references are pruned here as well, so in between the list can hold entries whose Get()
  // is null.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return t.Get() == &toggle || !t.Get(); });
}

void ToggleGroup::Snapshot(std::vector<Toggle*>& out) const {
  out.clear();
  for (const auto& t : toggles_)
    if (Toggle* toggle = t.Get()) out.push_back(toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  std::vector<Toggle*> toggles;
  Snapshot(toggles);
  if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) {
    Log::Error("[ToggleGroup] Toggle '" + toggle.GetName() + "' is not part of the group '" + GetName() + "'", this);
    return;
  }
  for (Toggle* other : toggles) {
    // A callback from a toggle switched earlier in this loop may have ended this one, hence the
    // test at each turn.
    if (other == &toggle || !other->IsAlive()) continue;
    other->SetIsOn(false, sendCallback);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t.Get() && t->IsOn(); });
}

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const {
  out.clear();
  for (const auto& t : toggles_)
    if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) out.push_back(toggle);
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (const auto& t : toggles_)
    if (Toggle* toggle = t.Get(); toggle && toggle->IsOn()) return toggle;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool keep = allowSwitchOff_;
  // Lifted for the duration of the loop, since otherwise the last active toggle would stay on; the
  // saved setting returns afterwards.
  allowSwitchOff_ = true;
  std::vector<Toggle*> toggles;
  Snapshot(toggles);
  for (Toggle* toggle : toggles)
    if (toggle->IsAlive()) toggle->SetIsOn(false, sendCallback);
  allowSwitchOff_ = keep;
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> toggles;
  Snapshot(toggles);
  if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles.empty()) {
    toggles.front()->SetIsOn(true);
    NotifyToggleOn(*toggles.front());
  }
  // The vector is reused for the toggles that are on. With A off and B and C on it holds B, C, and
  // starting at 1 turns only C off.
  ActiveToggles(toggles);
  for (std::size_t i = 1; i < toggles.size(); ++i)
    if (toggles[i]->IsAlive()) toggles[i]->SetIsOn(false);
}

int ToggleGroup::GetToggleCount() const {
  return static_cast<int>(std::count_if(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t.Get(); }));
}

Toggle* ToggleGroup::GetToggle(int index) const {
  int i = 0;
  for (const auto& t : toggles_)
    if (Toggle* toggle = t.Get()) {
      // The index counts live toggles only: with a dead entry before A and B, index 0 gives A. A
      // negative or too large index gives null.
      if (i == index) return toggle;
      ++i;
    }
  return nullptr;
}

}  // namespace engine::ui
