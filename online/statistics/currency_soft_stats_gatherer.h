/*
 * Declares the link between the game's money models and the analytics service. Dependency
 * injection fills the public pointers, then StatisticsService passes itself to Init and calls
 * Dispose when it shuts down. The private handlers receive the details of a money event as
 * arguments, and LogDeal takes the same deal data as the purchase and sale handlers plus the name
 * of the action.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/models/currency_model.h"
#include "core/di/injectable.h"
#include "domain/shops/i_trade_model.h"
#include "online/statistics/statistic_service.h"

namespace progress {
// Forward declarations are enough for shared_ptr members; code that calls into these models needs
// their full headers.
class DailyQuestModel;
class LocationUpgradesModel;
class UnlocksModel;
}  // namespace progress

namespace online {

class PurchaseProcessor;

// Money events: the soft balance at start, every purchase and sale, daily rewards, the soft prices of unlocks
// and upgrades, bought currency and granted offers. A fresh one per statistics service.
class CurrencySoftStatsGatherer final : public core::di::Injectable, public IStatisticsGatherer {
 public:
  static constexpr const char* Underscore = "_";
  static constexpr const char* Quantity = "quantity";
  static constexpr const char* TotalPrice = "total_price";
  static constexpr const char* CurType = "currencyType";
  static constexpr const char* ActionReport = "Login";

  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<shops::ITradeModel> TradeModel;
  std::shared_ptr<progress::DailyQuestModel> DailyQuestModel;
  std::shared_ptr<progress::UnlocksModel> UnlocksModel;
  std::shared_ptr<progress::LocationUpgradesModel> LocationUpgradesModel;
  // The member has the same name as its type, so the type is written with its namespace even
  // inside online; the bare name would change meaning within the class.
  std::shared_ptr<online::PurchaseProcessor> PurchaseProcessor;

  void Init(StatisticsService& service) override;
  // Removes every handler Init added.
  void Dispose() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnLogin();
  void OnItemBought(std::string itemId, std::int32_t quantity, std::int32_t totalPrice, app::CurrencyType currency);
  void OnItemSold(std::string itemId, std::int32_t quantity, std::int32_t totalPrice, app::CurrencyType currency);
  void LogDeal(const std::string& action, const std::string& itemId, std::int32_t quantity, std::int32_t totalPrice,
               app::CurrencyType currency);
  void OnDailyQuestComplete(std::int32_t amount);
  void OnUnlockStarted(std::int32_t amount);
  void OnLocationUpgradeStarted(std::int32_t amount);
  void OnCurrencyPurchased(app::CurrencyType currency, std::int32_t amount);
  void OnOfferPurchased(std::string storeId);

  // Not owned: the service holds its gatherers by shared_ptr, so an owning pointer back would form
  // a cycle.
  StatisticsService* _context = nullptr;
};

}  // namespace online
