/*
 * Looks up shop upgrade tables and league-reserved item ids by linear search, and checks that
 * investment tables never fall.
 */
#include "shops/shops_db.h"

#include <algorithm>

#include "core/enum_info.h"
#include "engine/log.h"

namespace shops {

// The pointer refers into _shopUpgrades, so it holds only while that vector is unchanged.
const ShopUpgradeDefinition* ShopsDB::GetShopUpgradesData(ShopID shopID) const {
  for (const auto& definition : _shopUpgrades)
    if (definition.ShopID() == shopID) return &definition;
  engine::Log::Error("Can't find shop upgrade data for ID=" + core::EnumToString(shopID));
  return nullptr;
}

bool ShopsDB::IsLeagueReservedItem(std::string_view itemId) const {
  return std::find(_leagueReservedItems.begin(), _leagueReservedItems.end(), itemId) != _leagueReservedItems.end();
}

bool ShopsDB::Check(std::string&) const {
  for (const auto& definition : _shopUpgrades) {
    const auto& table = definition.UpgradeInvestmentRequiredCurrencyHard();
    // Equal neighbours pass: {0, 100, 100} is accepted, {0, 200, 100} is warned about.
    if (std::is_sorted(table.begin(), table.end())) continue;
    engine::Log::Warning("[ShopsDB] The investment table of shop " + core::EnumToString(definition.ShopID()) +
                         " decreases");
  }
  return true;
}

}  // namespace shops
