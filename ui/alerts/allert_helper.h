#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "domain/app/currency.h"
#include "app/state/season_records.h"
#include "core/di/injectable.h"
#include "engine/event.h"
#include "ui/alerts/warning_mediator.h"
#include "domain/ui/i_allert_helper.h"

namespace ui {

// The alerts every feature shows: each method chooses the texts, the look and the actions of one kind of
// alert and hands them to the one dialog (WarningMediator). Main thread; adding and removing AllertClosed
// handlers is locked all the same.
class AllertHelper : public core::di::Injectable, public IAllertHelper, public core::di::IDependent {
 public:
  using Action = std::function<void()>;

  std::shared_ptr<ui::WarningMediator> WarningMediator;

  void OnInjected() override {}

  // Raised by the bank button of a low-balance alert, with the currency whose tab the bank opens on.
  engine::Event<app::CurrencyType>& OnBankMediatorShow() { return onBankMediatorShow_; }
  // The dialog's WarningClosed: raised whenever an alert closes, before its action runs.
  void AddAllertClosed(const engine::Event<>::Handler& handler) override;
  bool RemoveAllertClosed(const engine::Event<>::Handler& handler) override;

  // Not enough coins (Soft) or crystals (Hard), red; the bank button raises OnBankMediatorShow with Soft for
  // Soft and Hard for any other value (whose message is empty).
  void ShowAllertToBank(app::CurrencyType currency) override;
  // Skip the waiting time?
  void ShowSkipCoolDown(Action actionAfterSkip);
  // The message as given, with a button to the shop.
  void LowChargeWarning(const std::string& msg, Action action) override;
  // Spend `price` coins (Soft) or crystals (any other value)?
  void ShowSpendCurrencyAlert(app::CurrencyType currency, int price, Action actionAfterSkip) override;
  // Spend both parts of the price (also for a zero price), or the one part that is not zero.
  void ShowDoubleSpendCurrencyAlert(const app::CurrencyData& price, Action actionAfterSkip);
  // This will spend all the coins?
  void ShowSpendAllCurrencySoftAlert(Action actionAfterSkip);
  // A notice with OK: a key or a finished text.
  void ShowSimpleAllert(const std::string& message) override;
  // A notice whose looked-up text names the league in {0}.
  void ShowSimpleLeagueAlert(const std::string& message, app::LeagueNames league);
  void ShowSeasonIsOver() override;
  // A notice whose OK runs the action.
  void ShowSimpleAllertWithRun(const std::string& message, Action action);
  // Quit the game?
  void ShowExitAllert(Action runAction);
  // Go to the location?
  void ShowTeleportAllert(const std::string& locationName, Action runAction) override;
  // The inventory is full: buy more room for `cost` (a price text), or cancel.
  void ShowInventoryAllert(const std::string& cost, Action runAction, Action cancelAction) override;
  // A notice whose action runs however it is closed.
  void ShowPermissionAllert(const std::string& message, Action action) override;
  // Sell an item a quest needs?
  void ShowSellQuestItemAlert(const std::string& itemName, Action runAction);
  void ShowNoInternet();
  void ShowSuccessfullyJoinedVkGroup();
  void ShowJoinVkGroupFailed();
  void ShowJoinVkFailed();

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("WarningMediator", WarningMediator);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  // The dialog; null (with an error line) when the container had none to give.
  ui::WarningMediator* Dialog();

  engine::Event<app::CurrencyType> onBankMediatorShow_;
  std::mutex _locker;
};

}  // namespace ui
