#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/app/record_info.h"

namespace app {

struct DiscountLevelDefinition {
  std::int32_t DiscountPercent = 0;
  // Soft currency that must have been spent to reach the level.
  std::int32_t CurrencySpentRequirement = 0;

  GLIMMER_RECORD(DiscountLevelDefinition, "Zerv.Tavik.Data.Definition.Upgrade.DiscountLevelDefinition", DataContract,
                 GLIMMER_FIELD(DiscountPercent), GLIMMER_FIELD(CurrencySpentRequirement))
};

// One discount line and its levels in order.
struct DiscountUpgradeDefinition {
  std::string ID;
  std::vector<DiscountLevelDefinition> DiscountLevelDefinitions;

  GLIMMER_RECORD(DiscountUpgradeDefinition, "Zerv.Tavik.Data.Definition.Upgrade.DiscountUpgradeDefinition",
                 DataContract, GLIMMER_FIELD(ID), GLIMMER_FIELD_FLAGS(DiscountLevelDefinitions, Array))
};

// The shops' discount levels, a data asset.
struct UpgradeDB {
  std::vector<DiscountUpgradeDefinition> DiscountUpgrades;

  GLIMMER_RECORD(UpgradeDB, "Zerv.Tavik.Data.Definition.Upgrade.UpgradeDB", DataContract,
                 GLIMMER_FIELD_FLAGS(DiscountUpgrades, Array))
};

}  // namespace app
