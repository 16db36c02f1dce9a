/*
 * Reports how currency moves: shop deals, daily quest rewards, spending on unlocks and upgrades,
 * and store purchases. Init subscribes to the models that are present and then logs the current
 * soft balance; each model event becomes one statistics event through the stored service, except
 * purchases in other currencies, which are dropped. Dispose takes back the same subscriptions.
 */
#include "online/statistics/currency_soft_stats_gatherer.h"

#include "core/enum_info.h"
#include "online/purchases/purchase_processor.h"
#include "online/statistics/statistics_service.h"
#include "online/statistics/stats_params.h"
#include "progress/daily_quest_model.h"
#include "progress/location_upgrades_model.h"
#include "progress/unlocks_model.h"

namespace online {

using Self = CurrencySoftStatsGatherer;

// The service is stored first, since OnLogin at the end and every handler use it unchecked. Each
// model is optional: a null one only leaves its own events out.
void CurrencySoftStatsGatherer::Init(StatisticsService& service) {
  _context = &service;
  if (TradeModel) {
    TradeModel->ItemBought() += engine::MakeDelegate(this, &Self::OnItemBought);
    TradeModel->ItemSold() += engine::MakeDelegate(this, &Self::OnItemSold);
  }
  if (DailyQuestModel) DailyQuestModel->DailyQuestCurrencySoftGain += engine::MakeDelegate(this, &Self::OnDailyQuestComplete);
  if (UnlocksModel) UnlocksModel->CurrencySoftSpent += engine::MakeDelegate(this, &Self::OnUnlockStarted);
  if (LocationUpgradesModel)
    LocationUpgradesModel->CurrencySoftSpent += engine::MakeDelegate(this, &Self::OnLocationUpgradeStarted);
  if (PurchaseProcessor) {
    // The two events are logged apart: CurrencyPurchased gives amounts under the IAP group,
    // OfferPurchased gives the store id under the Offer group.
    PurchaseProcessor->CurrencyPurchased += engine::MakeDelegate(this, &Self::OnCurrencyPurchased);
    PurchaseProcessor->OfferPurchased += engine::MakeDelegate(this, &Self::OnOfferPurchased);
  }
  // The starting balance goes out once per Init, after the subscriptions are made.
  OnLogin();
}

// Mirror of Init: each delegate is rebuilt from the same object and method so that it matches the
// one added there. A subscription added to Init needs its counterpart here, or the model would
// keep calling this object after Dispose.
void CurrencySoftStatsGatherer::Dispose() {
  if (TradeModel) {
    TradeModel->ItemBought() -= engine::MakeDelegate(this, &Self::OnItemBought);
    TradeModel->ItemSold() -= engine::MakeDelegate(this, &Self::OnItemSold);
  }
  if (DailyQuestModel) DailyQuestModel->DailyQuestCurrencySoftGain -= engine::MakeDelegate(this, &Self::OnDailyQuestComplete);
  if (UnlocksModel) UnlocksModel->CurrencySoftSpent -= engine::MakeDelegate(this, &Self::OnUnlockStarted);
  if (LocationUpgradesModel)
    LocationUpgradesModel->CurrencySoftSpent -= engine::MakeDelegate(this, &Self::OnLocationUpgradeStarted);
  if (PurchaseProcessor) {
    PurchaseProcessor->CurrencyPurchased -= engine::MakeDelegate(this, &Self::OnCurrencyPurchased);
    PurchaseProcessor->OfferPurchased -= engine::MakeDelegate(this, &Self::OnOfferPurchased);
  }
}

void CurrencySoftStatsGatherer::OnLogin() {
  // Without a currency model the report is still sent, with a quantity of 0.
  const std::int32_t soft = CurrencyModel ? CurrencyModel->GetCurrentCurrency(app::CurrencyType::Soft) : 0;
  _context->LogEvent(ActionReport, {{"total_quantity", std::to_string(soft)}});
}

void CurrencySoftStatsGatherer::OnItemBought(std::string itemId, std::int32_t quantity, std::int32_t totalPrice,
                                             app::CurrencyType currency) {
  // Buying and selling share LogDeal; only the action name differs, and it becomes part of the
  // parameter keys.
  LogDeal(core::EnumToString(StatsEvents::Buy), itemId, quantity, totalPrice, currency);
}

void CurrencySoftStatsGatherer::OnItemSold(std::string itemId, std::int32_t quantity, std::int32_t totalPrice,
                                           app::CurrencyType currency) {
  LogDeal(core::EnumToString(StatsEvents::Sell), itemId, quantity, totalPrice, currency);
}

// Builds one Shop event with four parameters. The action itself is the key of the item id, and the
// other three keys start with the action, so purchases and sales never share a key.
void CurrencySoftStatsGatherer::LogDeal(const std::string& action, const std::string& itemId, std::int32_t quantity,
                                        std::int32_t totalPrice, app::CurrencyType currency) {
  _context->LogEvent(core::EnumToString(StatsGroup::Shop),
                     {{action, itemId},
                      {action + Underscore + Quantity, std::to_string(quantity)},
                      {action + Underscore + TotalPrice, std::to_string(totalPrice)},
                      {action + Underscore + CurType, core::EnumToString(currency)}});
}

void CurrencySoftStatsGatherer::OnDailyQuestComplete(std::int32_t amount) {
  _context->LogEvent("Daily_Quest_Complete", {{"daily_quest_reward", std::to_string(amount)}});
}

// Unlocks and location upgrades raise events of the same shape, so each has its own handler and
// event name to keep the two kinds of spending apart.
void CurrencySoftStatsGatherer::OnUnlockStarted(std::int32_t amount) {
  _context->LogEvent("Unlocks_Currency_Soft_Spent", {{"location_unlock", std::to_string(amount)}});
}

void CurrencySoftStatsGatherer::OnLocationUpgradeStarted(std::int32_t amount) {
  _context->LogEvent("Location_Upgrades_Currency_Soft_Spent", {{"location_upgrade", std::to_string(amount)}});
}

void CurrencySoftStatsGatherer::OnCurrencyPurchased(app::CurrencyType currency, std::int32_t amount) {
  // Only the hard and soft currencies are reported. A purchase that grants several amounts arrives
  // as several calls, and each is judged by itself.
  if (currency != app::CurrencyType::Hard && currency != app::CurrencyType::Soft) return;
  _context->LogEvent(core::EnumToString(StatsGroup::IAP), {{core::EnumToString(currency), std::to_string(amount)}});
}

// The store id is the parameter's key, with an empty value, so each offer shows up under its own
// key.
void CurrencySoftStatsGatherer::OnOfferPurchased(std::string storeId) {
  _context->LogEvent(core::EnumToString(StatsGroup::Offer), {{storeId, ""}});
}

void CurrencySoftStatsGatherer::DeclareDependencies(core::di::DependencySink& d) {
  d("CurrencyModel", CurrencyModel);
  d("TradeModel", TradeModel);
  d("DailyQuestModel", DailyQuestModel);
  d("UnlocksModel", UnlocksModel);
  d("LocationUpgradesModel", LocationUpgradesModel);
  d("PurchaseProcessor", PurchaseProcessor);
  Injectable::DeclareDependencies(d);
}

}  // namespace online
