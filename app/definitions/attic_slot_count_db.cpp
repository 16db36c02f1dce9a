/*
 * Indexes the stored slot counts by level and kind on the first call, and returns the same cached
 * map on later calls.
 */
#include "app/definitions/attic_slot_count_db.h"

#include <stdexcept>

namespace app {

const AtticSlotCountDB::SlotCountMap& AtticSlotCountDB::SlotCounts() const {
  if (_slotCounts) return *_slotCounts;
  SlotCountMap counts;
  for (const auto& level : _slotCountsForLevels) {
    // insert_or_assign would silently replace an earlier level, so the duplicate check has to come
    // first.
    if (counts.contains(level.Level)) {
      throw std::invalid_argument("Attic level " + std::to_string(level.Level) + " is listed twice");
    }
    core::OrderedMap<shops::DecorType, std::int32_t> forTypes;
    for (const auto& count : level.CountsForTypes) {
      if (forTypes.contains(count.Type)) {
        throw std::invalid_argument("Decoration kind " + core::EnumToString(count.Type) +
                                    " is listed twice for attic level " + std::to_string(level.Level));
      }
      forTypes.insert_or_assign(count.Type, count.SlotCount);
    }
    counts.insert_or_assign(level.Level, std::move(forTypes));
  }
  // Set last: a throw above leaves the cache empty, so the next call builds and throws again.
  _slotCounts = std::move(counts);
  return *_slotCounts;
}

}  // namespace app
