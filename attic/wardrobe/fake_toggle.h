#pragma once

#include <vector>

#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace attic {

// Selects `toggle` and then switches every active toggle of its group off. The chooser's groups keep one
// toggle on, so the last switch-off turns it on again and reports "on" once more: the caller's flag,
// set before, swallows that report.
inline void FakeToggleInGroup(engine::ui::Toggle& toggle, bool& fakeFlag, bool onlyWhenAnyOn) {
  toggle.SetIsOn(true);
  fakeFlag = true;
  engine::ui::ToggleGroup* group = toggle.GetGroup();
  if (!group || (onlyWhenAnyOn && !group->AnyTogglesOn())) return;
  std::vector<engine::ui::Toggle*> active;
  group->ActiveToggles(active);
  for (engine::ui::Toggle* other : active) other->SetIsOn(false);
}

}  // namespace attic
