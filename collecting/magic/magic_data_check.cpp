/*
 * Checks each spell definition against the enum names and the video list, logging every fault
 * instead of stopping, so one run reports them all.
 */
#include "collecting/magic/magic_data_check.h"

#include <string>

#include "core/enum_info.h"
#include "engine/log.h"
#include "engine/video_player.h"

namespace collecting {

int MagicDataCheck::Spells(const app::MagicDB& magic) {
  int faults = 0;
  const auto fault = [&](SpellType type, const std::string& what) {
    engine::Log::Error("[MagicMediator] The spell " + core::EnumToString(type) + " " + what);
    ++faults;
  };
  for (SpellType type : core::EnumValues<SpellType>()) {
    const app::MagicDef* def = magic.GetSpell(type);
    // Without a definition the checks below have nothing to read, so this type counts as one fault
    // and the loop goes on.
    if (!def) {
      fault(type, "has no definition");
      continue;
    }
    if (def->TimeActions < 0 || def->TimeRechage < 0) fault(type, "has a negative active or cooldown time");
    // The speaker may hold a number outside its enum; such a value has no name, so the number is
    // logged.
    if (core::EnumName(def->NativePlayer).empty())
      fault(type, "names an unknown speaker " + std::to_string(static_cast<int>(def->NativePlayer)));
    if (!engine::VideoList::FindDuration(def->SpellMovie))
      fault(type, "plays a video the videos list does not hold: " + def->SpellMovie);
  }
  return faults;
}

}  // namespace collecting
