#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/app/record_info.h"
#include "domain/shops/shop_states.h"

namespace shops {

// The levels of one walk-in shop: entry i is the invested hard-currency value that level i needs; the
// hard-currency corner shows from HardShopLevelRequirement on.
class ShopUpgradeDefinition {
 public:
  shops::ShopID ShopID() const { return _shopID; }
  std::int32_t HardShopLevelRequirement() const { return _hardShopLevelRequirement; }
  const std::vector<std::int32_t>& UpgradeInvestmentRequiredCurrencyHard() const {
    return _upgradeInvestmentRequiredCurrencyHard;
  }

 private:
  shops::ShopID _shopID{};
  std::int32_t _hardShopLevelRequirement = 0;
  std::vector<std::int32_t> _upgradeInvestmentRequiredCurrencyHard;

 public:
  GLIMMER_RECORD(ShopUpgradeDefinition, "Zerv.Tavik.InteractiveObject.ShopUpgradeDefinition", DataContract,
                 GLIMMER_FIELD(_shopID), GLIMMER_FIELD(_hardShopLevelRequirement),
                 GLIMMER_FIELD_FLAGS(_upgradeInvestmentRequiredCurrencyHard, Array))
};

// The walk-in shops' levels and the wares kept for league rewards, a data asset.
class ShopsDB {
 public:
  const std::vector<ShopUpgradeDefinition>& ShopUpgradeDefinitions() const { return _shopUpgrades; }
  // The item ids the league rewards give: no shop sells them.
  const std::vector<std::string>& LeagueReservedItems() const { return _leagueReservedItems; }

  // The first record of that shop; none, with an error line, when there is none.
  const ShopUpgradeDefinition* GetShopUpgradesData(ShopID shopID) const;
  bool IsLeagueReservedItem(std::string_view itemId) const;

  // A table that falls somewhere is a warning naming the shop; nothing is refused.
  bool Check(std::string& error) const;

 private:
  std::vector<ShopUpgradeDefinition> _shopUpgrades;
  std::vector<std::string> _leagueReservedItems;

 public:
  GLIMMER_RECORD(ShopsDB, "Zerv.Tavik.InteractiveObject.ShopsDB", DataContract,
                 GLIMMER_FIELD_FLAGS(_shopUpgrades, Array), GLIMMER_FIELD_FLAGS(_leagueReservedItems, Array))
};

}  // namespace shops
