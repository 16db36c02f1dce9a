#pragma once

#include "app/definitions/project_settings_db.h"
#include "app/definitions/tools_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/scenes/atlas_holder.h"
#include "collecting/charge_tools_db.h"

namespace collecting {

// What the collecting road needs of its design data, checked once at start: each fault is an error line
// naming the group, the camera level or the setting; the game then runs on the safe fallbacks. Returns the
// number of faults.
struct CollectingDataCheck {
  // Items for every star level, a weight of 0 or more, known flag bits, both pictures, and a card picture in
  // the atlases for every item.
  static int Groups(const app::CollectableGroupsDB& groups, const app::ItemDB* items, const app::AtlasHolder* atlases);
  // Stats for the level of every camera tool, zone parts above 0 in sum, a curve with keys and three chance
  // tables with entries.
  static int CameraStats(const app::ToolsDB& tools, const ChargeToolsDb* chargeTools);
  // Lifetime min below max, appearance beyond the interactive distance, a share within 0..1, a block of 0
  // or more seconds.
  static int Settings(const app::ProjectSettingsDB& settings);
};

}  // namespace collecting
