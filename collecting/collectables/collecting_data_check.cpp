/*
 * Walks the design data and turns each broken rule into a logged error and a count of one, which
 * the three independent checks add up and return. The data is read and left unchanged, and a fault
 * does not end a check, so one run reports problems from the whole table. Optional databases may
 * be null, with a different effect in each check.
 */
#include "collecting/collectables/collecting_data_check.h"

#include <string>

#include "app/items/item.h"
#include "core/enum_info.h"
#include "engine/log.h"

namespace collecting {

namespace {

// Returns 1 so that a caller logs and counts in a single expression.
int Fault(const std::string& message) {
  engine::Log::Error(message);
  return 1;
}

// A flag set made only of known bits; -1 (every value) is allowed where `anyAllowed`.
template <class E>
bool KnownBits(E value, bool anyAllowed) {
  // Widening to a signed 64-bit number keeps the -1 of a signed enum as -1, so it can be told
  // apart from ordinary flags.
  const auto bits = static_cast<std::int64_t>(value);
  if (anyAllowed && bits == -1) return true;
  if (bits < 0) return false;
  std::int64_t known = 0;
  // Known flags 1, 2 and 4 join to 7: a value of 5 passes, while 8 leaves a bit outside the mask
  // and fails. A value of 0 passes as well.
  for (E flag : core::EnumValues<E>()) known |= static_cast<std::int64_t>(flag);
  return (bits & ~known) == 0;
}

}  // namespace

// Without `items` each listed id counts as a missing item; without `atlases` the card picture
// check is skipped.
int CollectingDataCheck::Groups(const app::CollectableGroupsDB& groups, const app::ItemDB* items,
                                const app::AtlasHolder* atlases) {
  int faults = 0;
  for (const app::CollectibleGroup& group : groups.CollectibleGroups) {
    const std::string tag = "[CollectableGroupsDB] Group " + group.Name + ": ";
    const bool familiars = group.GroupType == app::CollectibleGroupType::Familiars;
    // A group that is not familiars is measured against two levels, even when its type is unknown
    // and gets its own fault below.
    const std::size_t levels = familiars ? 4 : 2;
    if (group.ItemsId.empty())
      faults += Fault(tag + "has no items");
    else if (group.ItemsId.size() < levels)
      faults += Fault(tag + "has " + std::to_string(group.ItemsId.size()) + " items for " + std::to_string(levels) +
                      " star levels");
    if (group.Weight < 0) faults += Fault(tag + "has a weight below 0");
    // The four flag fields share one fault, so several bad fields in a group still add 1. Light
    // cycle and weather accept -1, location and unlock do not.
    if (!KnownBits(group.Location, false) || !KnownBits(group.LightCycle, true) ||
        !KnownBits(group.Weather, true) || !KnownBits(group.UnlockID, false))
      faults += Fault(tag + "has an unknown flag bit");
    if (group.GroupType != app::CollectibleGroupType::Familiars && group.GroupType != app::CollectibleGroupType::Plants)
      faults += Fault(tag + "is neither familiars nor plants");
    if (!group.Texture()) faults += Fault(tag + "has no picture " + group.TextureCacheLink.ResourcePath());
    if (!group.MiniGamePhoto()) faults += Fault(tag + "has no photo " + group.MiniTextureCacheLink.ResourcePath());
    for (const std::string& id : group.ItemsId) {
      std::shared_ptr<const app::Item> item = items ? items->GetById(id) : nullptr;
      if (!item) {
        faults += Fault(tag + "names no item " + id);
        // The texture name is read from the item, so there is nothing more to check for this id.
        continue;
      }
      const std::string picture = app::ItemExtensions::GetTextureName(*item);
      if (atlases && !atlases->GetAtlasByTextureName(picture))
        faults += Fault(tag + "item " + id + " has no card picture '" + picture + "' in the atlases");
    }
  }
  return faults;
}

int CollectingDataCheck::CameraStats(const app::ToolsDB& tools, const ChargeToolsDb* chargeTools) {
  int faults = 0;
  // Goes from tools to stats, to find camera levels without an entry. The loop after it checks the
  // entries themselves, including those that no tool refers to.
  if (chargeTools)
    for (const ChargeDbItem& tool : chargeTools->ChargeTools)
      if (tool.ToolType == ToolType::CameraCharge && !tools.FindCameraStats(tool.Level))
        faults += Fault("[ToolsDB] No camera stats for camera level " + std::to_string(tool.Level) + " (" + tool.Id +
                        ")");
  for (const app::CameraStats& stats : tools.CameraStats) {
    const std::string tag = "[ToolsDB] Camera level " + std::to_string(stats.CameraLevel) + ": ";
    if (stats.RedAreaProgress + stats.YellowAreaProgress + stats.GreenAreaProgress <= 0)
      faults += Fault(tag + "zone parts sum to 0");
    if (stats.CurvePhotoProgress.empty()) faults += Fault(tag + "the slider curve has no keys");
    if (stats.RedStarsChances.empty() || stats.YellowChances.empty() || stats.GreenChances.empty())
      faults += Fault(tag + "a chance table has no entries");
  }
  return faults;
}

int CollectingDataCheck::Settings(const app::ProjectSettingsDB& settings) {
  int faults = 0;
  const std::string tag = "[ProjectSettingsDB] ";
  // Equal bounds count as a fault too, since they leave no range to draw a lifetime from.
  if (settings.CollectableLifetimeMin() >= settings.CollectableLifetimeMax())
    faults += Fault(tag + "CollectableLifetimeMin is not below CollectableLifetimeMax");
  if (settings.CollectableAppearanceDistance() <= settings.CollectableInteractiveDistance())
    faults += Fault(tag + "CollectableAppearanceDistance is not beyond CollectableInteractiveDistance");
  // Written as a negated range test so that NaN, which fails both comparisons, is reported as
  // well.
  if (!(settings.ActiveSpawnPoints() >= 0.f && settings.ActiveSpawnPoints() <= 1.f))
    faults += Fault(tag + "ActiveSpawnPoints is outside 0..1");
  if (settings.CollectableSpawnPointBlockDuration() < 0)
    faults += Fault(tag + "CollectableSpawnPointBlockDuration is below 0");
  return faults;
}

}  // namespace collecting
