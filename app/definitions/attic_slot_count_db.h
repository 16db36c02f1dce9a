#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ordered_map.h"
#include "domain/app/record_info.h"
#include "domain/shops/shop_states.h"

namespace app {

struct SlotCountForType {
  shops::DecorType Type{};
  std::int32_t SlotCount = 0;

  GLIMMER_RECORD(SlotCountForType, "Zerv.Tavik.Data.Definition.Upgrade.SlotCountForType", DataContract,
                 GLIMMER_FIELD(Type), GLIMMER_FIELD(SlotCount))
};

struct AtticLevelSlotCounts {
  std::int32_t Level = 0;
  std::vector<SlotCountForType> CountsForTypes;

  GLIMMER_RECORD(AtticLevelSlotCounts, "Zerv.Tavik.Data.Definition.Upgrade.AtticLevelSlotCounts", DataContract,
                 GLIMMER_FIELD(Level), GLIMMER_FIELD_FLAGS(CountsForTypes, Array))
};

// The number of attic decoration slots per attic level and decoration kind, a data asset.
class AtticSlotCountDB {
 public:
  using SlotCountMap = core::OrderedMap<std::int32_t, core::OrderedMap<shops::DecorType, std::int32_t>>;

  // Attic level -> decoration kind -> slot count, built on the first read and kept. A level or a kind listed
  // twice is a design error: std::invalid_argument, and nothing is kept.
  const SlotCountMap& SlotCounts() const;

 private:
  std::vector<AtticLevelSlotCounts> _slotCountsForLevels;
  mutable std::optional<SlotCountMap> _slotCounts;

 public:
  GLIMMER_RECORD(AtticSlotCountDB, "Zerv.Tavik.Data.Definition.Upgrade.AtticSlotCountDB", DataContract,
                 GLIMMER_FIELD_FLAGS(_slotCountsForLevels, Array))
};

// Decorations handed out at the start, a data asset that no part of the game reads.
struct DefaultItemToGive {
  shops::DecorType Type{};
  std::string ItemId;
  bool ShouldBeInsertedInSlot = false;
  std::int32_t SlotToInsert = 0;

  GLIMMER_RECORD(DefaultItemToGive, "Zerv.Tavik.Data.Definition.Upgrade.DefaultItemToGive", DataContract,
                 GLIMMER_FIELD(Type), GLIMMER_FIELD(ItemId), GLIMMER_FIELD(ShouldBeInsertedInSlot),
                 GLIMMER_FIELD(SlotToInsert))
};

struct AtticDefaultStorageItemsDb {
  std::vector<DefaultItemToGive> DefaultItemsToGive;

  GLIMMER_RECORD(AtticDefaultStorageItemsDb, "Zerv.Tavik.Data.Definition.Upgrade.AtticDefaultStorageItemsDb",
                 DataContract, GLIMMER_FIELD_FLAGS(DefaultItemsToGive, Array))
};

}  // namespace app
