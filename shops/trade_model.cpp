/*
 * Carries out purchases and sales in a fixed order: run the checks, move the money, raise the
 * event, move the goods, save. Each refusal returns before the wallet is changed, so a false
 * result means that no payment was made. Purchases split by item kind: deliverable decorations go
 * to the attic, while other wares go to the inventory unless they are instant consumables or new
 * tools. Events are raised before goods are handed over or removed, so their listeners must not
 * expect the inventory or attic to show the deal yet.
 */
#include "shops/trade_model.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/localization/localized_text.h"
#include "app/time/injected.h"
#include "core/enum_info.h"
#include "engine/log.h"

namespace shops {

// A non-null result guarantees a Tradable part, which is why TryBuy and TrySell use that component
// without a null check.
std::shared_ptr<const app::Item> TradeModel::FindTradable(const std::string& itemID) const {
  auto item = app::Injected(ItemDB, "TradeModel", "ItemDB").GetById(itemID);
  if (!item || item->Id.empty()) {
    engine::Log::Error("Can't find item with ID=" + itemID + " in items database!");
    return nullptr;
  }
  if (!item->GetComponent<app::Tradable>()) {
    engine::Log::Error("Item with ID=" + itemID + " is not tradable!");
    return nullptr;
  }
  return item;
}

std::optional<std::int32_t> TradeModel::Total(const std::string& itemID, std::int32_t quantity, std::int64_t total) {
  // Totals arrive in 64 bits so that the range can be tested before narrowing: 3,000 units at
  // 1,000,000 make 3,000,000,000, above the 32-bit limit of 2,147,483,647, and the deal is
  // refused. A negative total is refused as well, since it would reverse the flow of money.
  if (total < 0 || total > std::numeric_limits<std::int32_t>::max()) {
    engine::Log::Error("Price of " + std::to_string(quantity) + " units of item with ID=" + itemID + " is out of range");
    return std::nullopt;
  }
  return static_cast<std::int32_t>(total);
}

// Uses the wallet pointer directly, so it must be called only after TryBuy has obtained the wallet
// and checked the balance.
void TradeModel::Spend(std::int32_t total, app::CurrencyType currency) {
  // A free ware moves no money; asking the wallet to spend 0 would only log a refusal.
  if (total > 0) CurrencyModel->SpendCurrency(total, currency);
}

// A missing controller does not undo the deal: money and goods have already moved in memory, and
// the caller still reports success.
void TradeModel::Save() {
  if (SaveController)
    SaveController->SaveGame();
  else
    engine::Log::Error("[TradeModel] No save controller: the deal is not saved");
}

bool TradeModel::EntersInventory(const std::string& itemID) const {
  const auto& instant = app::Injected(ProjectSettingsDB, "TradeModel", "ProjectSettingsDB").InstantConsumableWares();
  if (std::find(instant.begin(), instant.end(), itemID) != instant.end()) return false;
  // Without a charge tools model no item counts as a new tool, so the ware goes to the inventory.
  return !(ChargeToolsModel && ChargeToolsModel->IsNewToolItem(itemID));
}

bool TradeModel::TryBuy(const std::string& itemID, std::int32_t quantity, bool skipDelivery, bool isDonated,
                        std::int32_t pricefromAttic) {
  if (quantity <= 0) {
    engine::Log::Error("Can't buy 0 or less units of item with ID=" + itemID);
    return false;
  }
  auto item = FindTradable(itemID);
  if (!item) return false;
  auto& helper = app::Injected(TradeHelper, "TradeModel", "TradeHelper");
  if (helper.IsLeagueReserved(itemID)) {
    engine::Log::Error("Item with ID=" + itemID + " is reserved for a league reward!");
    return false;
  }
  const auto* tradable = item->GetComponent<app::Tradable>();
  // A donated purchase is priced and paid in hard currency, whatever currency the item normally
  // uses.
  const std::int32_t unit = isDonated ? helper.GetHardShopPrice(itemID) : tradable->Price;
  const app::CurrencyType currency = isDonated ? app::CurrencyType::Hard : tradable->CurrencyType;
  // A non-zero attic price replaces the total for the whole quantity, not the unit price: 3 units
  // at 40 cost 120, but with an attic price of 25 all three together cost 25. The currency chosen
  // above still applies. Quantity is widened before multiplying so that the product cannot
  // overflow.
  const std::int64_t wanted =
      pricefromAttic != 0 ? static_cast<std::int64_t>(pricefromAttic) : static_cast<std::int64_t>(quantity) * unit;
  const auto total = Total(itemID, quantity, wanted);
  if (!total) return false;
  auto& wallet = app::Injected(CurrencyModel, "TradeModel", "CurrencyModel");
  if (!wallet.CheckIfHasEnoughCurrency(*total, currency)) {
    engine::Log::Error("Not enough currency of type " + core::EnumToString(currency));
    return false;
  }

  // Decorations finish inside this branch and never reach the inventory checks below.
  if (const auto* decor = item->GetComponent<app::DecorComponent>()) {
    // These checks may show the player an alert, and they must come before the payment because
    // nothing later in this branch refunds it.
    if (decor->DecorType == DecorType::SeasonConsumable && !CanBuySeasonConsumable(itemID)) return false;
    if (decor->DecorType == DecorType::Chargable && !CanBuyChargeable(itemID, quantity, currency)) return false;
    Spend(*total, currency);
    // For a decoration that is not deliverable, this method hands over nothing itself; the event
    // tells listeners which item was bought and how many.
    itemBought_.Raise(itemID, quantity, *total, currency);
    if (decor->IsDeliverable()) DeliverToAttic(itemID, quantity, skipDelivery);
    Save();
    return true;
  }

  // Decided once, before the event: a listener reacting to the purchase could change whether the
  // item still counts as a new tool.
  const bool entersInventory = EntersInventory(itemID);
  auto& inventory = app::Injected(PlayerItemsModel, "TradeModel", "PlayerItemsModel").Inventory();
  // Tested before the payment, so a ware the inventory cannot take costs nothing.
  if (entersInventory && !inventory.CanAdd(itemID)) {
    engine::Log::Error("Can't add item to inventory!");
    return false;
  }
  Spend(*total, currency);
  itemBought_.Raise(itemID, quantity, *total, currency);
  if (entersInventory) inventory.Add(itemID, quantity);
  Save();
  return true;
}

void TradeModel::DeliverToAttic(const std::string& itemID, std::int32_t quantity, bool skipDelivery) {
  auto& attic = app::Injected(AtticMediator, "TradeModel", "AtticMediator");
  auto& clock = app::Injected(CurrentTimeProvider, "TradeModel", "CurrentTimeProvider");
  // Skipping delivery sets the delay to zero seconds; the pieces still go through the attic, with
  // the current time as their delivery moment.
  const float delay = skipDelivery ? 0.0f : app::Injected(ProjectSettingsDB, "TradeModel", "ProjectSettingsDB").DeliveryDuration();
  // Each piece reads the clock anew: its delivery counts from its own moment of purchase.
  for (std::int32_t i = 0; i < quantity; ++i)
    attic.ReceiveItemAfterBuy(itemID, clock.CurrentTimeUtc() + core::TimeSpan::FromSeconds(static_cast<double>(delay)),
                              true);
}

bool TradeModel::TrySell(const std::string& itemID, std::int32_t quantity) {
  if (quantity <= 0) {
    engine::Log::Error("Can't sell 0 or less units of item with ID=" + itemID);
    return false;
  }
  auto item = FindTradable(itemID);
  if (!item) return false;
  const auto* tradable = item->GetComponent<app::Tradable>();
  if (!tradable->IsSellable) {
    engine::Log::Error("Item with ID=" + itemID + " is not sellable!");
    return false;
  }
  auto& inventory = app::Injected(PlayerItemsModel, "TradeModel", "PlayerItemsModel").Inventory();
  if (!inventory.CanRemove(itemID, quantity)) {
    engine::Log::Error("Inventory has no items with ID=" + itemID + " or it's quantity is less than " +
                       std::to_string(quantity));
    return false;
  }
  // The unrounded star factor problem is kept apart from a price of 0: an empty result stops the
  // sale, while a genuine 0 lets it go on.
  const auto unit = app::Injected(TradeHelper, "TradeModel", "TradeHelper").UnitSellPrice(*item, *tradable);
  if (!unit) return false;
  const auto total = Total(itemID, quantity, static_cast<std::int64_t>(quantity) * *unit);
  if (!total) return false;
  // A total of 0 skips the wallet, but the event, the removal and the save still follow.
  if (*total > 0) app::Injected(CurrencyModel, "TradeModel", "CurrencyModel").GainCurrency(*total, tradable->CurrencyType);
  // Raised before the removal, so listeners still find the sold units in the inventory.
  itemSold_.Raise(item->Id, quantity, *total, tradable->CurrencyType);
  inventory.Remove(itemID, quantity);
  Save();
  return true;
}

bool TradeModel::CanBuyChargeable(const std::string& itemID, std::int32_t quantity, app::CurrencyType currencyType) {
  // Only batteries are limited here; another chargeable item, or a missing charge tools model,
  // passes without further checks.
  if (!ChargeToolsModel || !ChargeToolsModel->IsChargeable<collecting::Battery>(itemID)) return true;
  // The allowance applies to soft currency alone, so a battery paid for in hard currency skips it
  // and faces only the slot check below.
  if (currencyType == app::CurrencyType::Soft) {
    if (!ChargeToolsTimeManager) {
      engine::Log::Error("[TradeModel] No battery timers: today's soft-currency allowance is unknown");
      return false;
    }
    // The requested quantity is passed in and only a negative answer refuses, so a result of
    // exactly 0 still allows the purchase. The slot check below reads its answer the same way.
    if (ChargeToolsTimeManager->GetAvailableSoftBatteriesCount(quantity) < 0) {
      app::Injected(AlertHelper, "TradeModel", "AlertHelper").ShowSimpleAllert(app::LocalizedText::Alert_MaxSoftBatteriesBought);
      return false;
    }
  }
  if (ChargeToolsModel->GetFreeBatterySlots(quantity) < 0) {
    app::Injected(AlertHelper, "TradeModel", "AlertHelper").ShowSimpleAllert(app::LocalizedText::Alert_InventorySlotsFull);
    return false;
  }
  return true;
}

bool TradeModel::CanBuySeasonConsumable(const std::string& itemID) {
  // An item the model does not recognise is refused without an alert, and so is every item when
  // the model is absent.
  if (!SeasonConsumablesModel || !SeasonConsumablesModel->IsSeasonConsumable(itemID)) return false;
  auto& seasons = app::Injected(SeasonsManager, "TradeModel", "SeasonsManager");
  auto& alerts = app::Injected(AlertHelper, "TradeModel", "AlertHelper");
  // Before any season reply the game cannot tell an open season from a closed one: it says it needs the server.
  if (!seasons.CurrentSeason()) {
    alerts.ShowSimpleAllert(app::LocalizedText::ConnectionRequired);
    return false;
  }
  // Reached only once a current season is known, so a closed season here gets the season-over
  // message and not the connection one.
  if (seasons.IsSeasonOpen()) return true;
  alerts.ShowSeasonIsOver();
  return false;
}

void TradeModel::DeclareDependencies(core::di::DependencySink& d) {
  d("CurrencyModel", CurrencyModel);
  d("PlayerItemsModel", PlayerItemsModel);
  d("ItemDB", ItemDB);
  d("ProjectSettingsDB", ProjectSettingsDB);
  d("AtticMediator", AtticMediator);
  d("TradeHelper", TradeHelper);
  d("AlertHelper", AlertHelper);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("ChargeToolsModel", ChargeToolsModel);
  d("ChargeToolsTimeManager", ChargeToolsTimeManager);
  d("SeasonConsumablesModel", SeasonConsumablesModel);
  d("SeasonsManager", SeasonsManager);
  d("SaveController", SaveController);
  Injectable::DeclareDependencies(d);
}

}  // namespace shops
