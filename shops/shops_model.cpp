/*
 * Keeps each shop's invested total and level inside the loaded game state and derives the level
 * from the shop's investment table. InvestCurrency only raises the total; the level follows when
 * CheckLevel runs, on UpdateShopLevelIfRequired or after a state is taken over. _shopStates points
 * into the game state, so it is taken again whenever the save controller reports a replaced state.
 * The two Force methods move the level directly and leave the total alone.
 */
#include "shops/shops_model.h"

#include <cmath>
#include <limits>
#include <string>

#include "app/time/injected.h"
#include "core/enum_info.h"
#include "core/truncate_to_int.h"
#include "engine/log.h"
#include "shops/refresh_moment.h"

namespace shops {
namespace {

bool IsKnownShop(ShopID id) { return !core::EnumName(id).empty(); }

}  // namespace

void ShopsModel::OnInjected() {
  TakeSavedStates();
  if (SaveController) SaveController->StateReplaced().Subscribe(engine::MakeDelegate(this, &ShopsModel::TakeSavedStates));
}

void ShopsModel::OnDispose() {
  if (SaveController)
    SaveController->StateReplaced().Unsubscribe(engine::MakeDelegate(this, &ShopsModel::TakeSavedStates));
}

void ShopsModel::TakeSavedStates() {
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  // Without a game state this becomes null, and FindState then finds nothing instead of reading
  // the old state.
  _shopStates = state ? &state->ShopStates : nullptr;
  if (!_shopStates) return;
  // A stored state may have been edited or come from the server: out-of-range values are read as 0.
  for (const auto& shop : *_shopStates) {
    if (!shop) continue;
    const std::string name = core::EnumToString(shop->ID);
    if (!IsKnownShop(shop->ID)) engine::Log::Warning("[ShopsModel] A stored state names no shop: " + name);
    if (shop->Level < 0) {
      engine::Log::Warning("[ShopsModel] Stored level " + std::to_string(shop->Level) + " of shop " + name + " read as 0");
      shop->Level = 0;
    }
    if (shop->InvestedTotal < 0) {
      engine::Log::Warning("[ShopsModel] Stored investment " + std::to_string(shop->InvestedTotal) + " of shop " + name +
                           " read as 0");
      shop->InvestedTotal = 0;
    }
  }
  if (ShopsDB)
    for (const auto& definition : ShopsDB->ShopUpgradeDefinitions()) {
      // Existing states are kept; only a defined shop without one gets a new entry. A definition
      // listed twice adds no second state, because the first pass is found here.
      if (FindState(definition.ShopID())) continue;
      auto added = std::make_shared<ShopState>();
      added->ID = definition.ShopID();
      _shopStates->push_back(std::move(added));
    }
  // A rise found in a state loaded now is not news: the level event is for rises in play.
  for (const auto& shop : *_shopStates)
    if (shop && IsKnownShop(shop->ID)) CheckLevel(shop->ID, false);
}

ShopState* ShopsModel::FindState(ShopID shopID) const {
  if (!_shopStates) return nullptr;
  for (const auto& shop : *_shopStates)
    if (shop && shop->ID == shopID) return shop.get();
  return nullptr;
}

ShopState* ShopsModel::StateOrLog(ShopID shopID) const {
  ShopState* state = FindState(shopID);
  if (!state) engine::Log::Error("Can't find saved state for shop with ID=" + core::EnumToString(shopID));
  return state;
}

const ShopUpgradeDefinition* ShopsModel::FindDefinition(ShopID shopID) const {
  return app::Injected(ShopsDB, "ShopsModel", "ShopsDB").GetShopUpgradesData(shopID);
}

void ShopsModel::UpdateShopLevelIfRequired(ShopID shopID) { CheckLevel(shopID, true); }

// Also renews the shop's next refresh moment, even when the level stays the same.
void ShopsModel::CheckLevel(ShopID shopID, bool announce) {
  const ShopUpgradeDefinition* definition = FindDefinition(shopID);
  if (!definition) return;
  ShopState* state = StateOrLog(shopID);
  if (!state) return;
  const auto now = app::Injected(CurrentTimeProvider, "ShopsModel", "CurrentTimeProvider").CurrentTimeUtc();
  state->NextRefreshDateTime =
      NextRefreshMoment(now, app::Injected(ProjectSettingsDB, "ShopsModel", "ProjectSettingsDB").SlotsRefreshHourUtc());
  // Takes the last entry the total reaches: with {0, 100, 300} and 150 invested, entries 0 and 1
  // are reached and the level is 1; at 300 it is 2.
  std::int32_t candidate = 0;
  const auto& table = definition->UpgradeInvestmentRequiredCurrencyHard();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i] <= state->InvestedTotal) candidate = static_cast<std::int32_t>(i);
  // The level only rises here, so one raised by ForceIncreaseShopLevel stays even if the total
  // does not cover it.
  if (candidate <= state->Level) return;
  state->Level = candidate;
  if (announce) shopUpgradeComplete_.Raise(state->ID);
}

std::int32_t ShopsModel::GetShopLevel(ShopID shopID) {
  const ShopState* state = StateOrLog(shopID);
  return state ? state->Level : 0;
}

void ShopsModel::InvestCurrency(ShopID shopID, std::int32_t amount, app::CurrencyType currency) {
  ShopState* state = StateOrLog(shopID);
  if (!state) return;
  const std::string currencyName = core::EnumToString(currency);
  if (amount <= 0) {
    engine::Log::Error("Can't invest 0 or less currency of type " + currencyName);
    return;
  }
  const app::CurrencyExchangeRateDefinition* rate = nullptr;
  for (const auto& candidate : app::Injected(ProjectSettingsDB, "ShopsModel", "ProjectSettingsDB").CurrencyExchangeRateDefinition())
    if (candidate.CurrencyType() == currency) {
      rate = &candidate;
      break;
    }
  if (!rate) {
    engine::Log::Error("Can't find investment rate info for currency of type " + currencyName);
    return;
  }
  // Rounded down per purchase, and the fraction is lost: at a rate of 0.5, two investments of 3
  // add 1 each, while one of 6 adds 3.
  const std::int32_t invested = core::TruncateToInt(std::floor(rate->RateToHard() * static_cast<float>(amount)));
  // Summed in 64 bits, so a total beyond the 32-bit range is capped instead of overflowing.
  std::int64_t total = static_cast<std::int64_t>(state->InvestedTotal) + invested;
  if (total > std::numeric_limits<std::int32_t>::max()) {
    engine::Log::Error("Investment of shop " + core::EnumToString(shopID) + " is at its limit");
    total = std::numeric_limits<std::int32_t>::max();
  }
  state->InvestedTotal = static_cast<std::int32_t>(total < 0 ? 0 : total);
}

void ShopsModel::ForceIncreaseShopLevel(ShopID shopID) {
  ShopState* state = FindState(shopID);
  if (!state) return;
  const ShopUpgradeDefinition* definition = FindDefinition(shopID);
  const auto levels = definition ? static_cast<std::int64_t>(definition->UpgradeInvestmentRequiredCurrencyHard().size()) : 0;
  // Three table entries allow level 2 at most. The signed count matters: without a definition the
  // bound is 0 - 1 = -1 and the method returns, where an unsigned one would wrap.
  if (state->Level >= levels - 1) return;
  ++state->Level;
  shopUpgradeComplete_.Raise(shopID);
}

void ShopsModel::ForceDecreaseShopLevel(ShopID shopID) {
  ShopState* state = FindState(shopID);
  if (!state || state->Level <= 0) return;
  // The invested total stays, so the next CheckLevel can raise the level again. Listeners get the
  // same event as for a rise.
  --state->Level;
  shopUpgradeComplete_.Raise(shopID);
}

}  // namespace shops
