/*
 * Passes alert requests on to a single dialog mediator, choosing or building the message first.
 * The show methods reach it through Dialog(), directly or by way of ShowSimpleAllert; without a
 * mediator an error is logged and the request is dropped together with its action. Some calls hand
 * over a Text constant as it is, others a text already filled by AlertText. Actions are moved into
 * the dialog and are not run here.
 */
#include "ui/alerts/allert_helper.h"

#include <utility>

#include "app/localization/localized_text.h"
#include "domain/app/currency.h"
#include "engine/log.h"
#include "ui/alerts/alert_text.h"
#include "ui/localize.h"

namespace ui {
namespace {

using app::CurrencyType;
using Text = app::LocalizedText;

}  // namespace

// The returned pointer is borrowed and may be null, so callers test it before use. Each call
// without a mediator logs the error again.
ui::WarningMediator* AllertHelper::Dialog() {
  if (!WarningMediator) engine::Log::Error("[AllertHelper] No WarningMediator: the alert is not shown");
  return WarningMediator.get();
}

void AllertHelper::AddAllertClosed(const engine::Event<>::Handler& handler) {
  // The lock keeps subscribing and unsubscribing from overlapping; the show methods do not take
  // it. With no dialog the handler is not kept for later, so the caller has to add it again.
  std::lock_guard lock(_locker);
  if (auto* dialog = Dialog()) dialog->WarningClosed().Subscribe(handler);
}

bool AllertHelper::RemoveAllertClosed(const engine::Event<>::Handler& handler) {
  std::lock_guard lock(_locker);
  auto* dialog = Dialog();
  // False when there is no dialog; otherwise the answer is whatever Unsubscribe reports.
  return dialog && dialog->WarningClosed().Unsubscribe(handler);
}

void AllertHelper::ShowAllertToBank(CurrencyType currency) {
  // A currency that is neither Soft nor Hard gets an empty message, and the line below sends it to
  // the Hard tab.
  const char* message = currency == CurrencyType::Soft ? Text::Alert_LowCoins
                        : currency == CurrencyType::Hard ? Text::Alert_LowGems
                                                         : "";
  const CurrencyType tab = currency == CurrencyType::Soft ? CurrencyType::Soft : CurrencyType::Hard;
  // The lambda keeps a raw this, so the helper must outlive the action held by the dialog. The tab
  // is captured by value, and the event is raised only when the dialog runs the action.
  if (auto* dialog = Dialog()) dialog->ShowAllertToBank(message, [this, tab] { onBankMediatorShow_.Raise(tab); });
}

void AllertHelper::ShowSkipCoolDown(Action actionAfterSkip) {
  if (auto* dialog = Dialog()) dialog->ShowVerificationAllert(Text::Alert_Skip, std::move(actionAfterSkip));
}

void AllertHelper::LowChargeWarning(const std::string& msg, Action action) {
  if (auto* dialog = Dialog()) dialog->LowChargeWarning(msg, std::move(action));
}

void AllertHelper::ShowSpendCurrencyAlert(CurrencyType currency, int price, Action actionAfterSkip) {
  // Every currency other than Soft is worded as gems.
  const char* key = currency == CurrencyType::Soft ? Text::Alert_SpendCoins : Text::Alert_SpendGems;
  if (auto* dialog = Dialog())
    dialog->ShowVerificationAllert(AlertText(key, {std::to_string(price)}), std::move(actionAfterSkip));
}

void AllertHelper::ShowDoubleSpendCurrencyAlert(const app::CurrencyData& price, Action actionAfterSkip) {
  std::string text;
  // A zero price must be caught here, or it would fall through to the coins text. This text takes
  // both amounts, soft as {0} and hard as {1}, so a zero price fills in 0 and 0.
  if (price.IsZeroCost() || price.IsComplex()) {
    text = AlertText(Text::Alert_SpendDouble, {std::to_string(price.Soft()), std::to_string(price.Hard())});
  } else if (price.Hard() > 0) {
    // A price that gets this far with 5 hard is worded as gems with {0} = 5; with no hard part,
    // the soft amount goes into the coins text below.
    text = AlertText(Text::Alert_SpendGems, {std::to_string(price.Hard())});
  } else {
    text = AlertText(Text::Alert_SpendCoins, {std::to_string(price.Soft())});
  }
  // The text is built before the dialog is looked up, so a bad format is warned about even when no
  // alert can be shown.
  if (auto* dialog = Dialog()) dialog->ShowVerificationAllert(text, std::move(actionAfterSkip));
}

void AllertHelper::ShowSpendAllCurrencySoftAlert(Action actionAfterSkip) {
  if (auto* dialog = Dialog()) dialog->ShowVerificationAllert(Text::Alert_SpendAllCoins, std::move(actionAfterSkip));
}

void AllertHelper::ShowSimpleAllert(const std::string& message) {
  if (auto* dialog = Dialog()) dialog->ShowSimpleAllert(message);
}

void AllertHelper::ShowSimpleLeagueAlert(const std::string& message, app::LeagueNames league) {
  // The league's name is localised first and then put into {0}. Here message is a key that
  // AlertText looks up, whereas ShowSimpleAllert passes its message to the dialog unchanged.
  const std::string name = app::LeagueNamesExtension::GetLocalizedName(league, Localize);
  if (auto* dialog = Dialog()) dialog->ShowSimpleLeagueAlert(AlertText(message, {name}));
}

void AllertHelper::ShowSeasonIsOver() { ShowSimpleAllert(Text::Alert_SeasonIsOver); }

void AllertHelper::ShowSimpleAllertWithRun(const std::string& message, Action action) {
  // Uses the dialog's two-argument ShowSimpleAllert, which also takes an action; the plain form
  // above passes none.
  if (auto* dialog = Dialog()) dialog->ShowSimpleAllert(message, std::move(action));
}

void AllertHelper::ShowExitAllert(Action runAction) {
  if (auto* dialog = Dialog()) dialog->ShowExitAllert(std::move(runAction));
}

void AllertHelper::ShowTeleportAllert(const std::string& locationName, Action runAction) {
  if (auto* dialog = Dialog()) dialog->ShowTeleportAllert(locationName, std::move(runAction));
}

void AllertHelper::ShowInventoryAllert(const std::string& cost, Action runAction, Action cancelAction) {
  // The run action goes before the cancel action. Both have the same type, so swapping them would
  // still compile.
  if (auto* dialog = Dialog()) dialog->ShowInventoryAllert(cost, std::move(runAction), std::move(cancelAction));
}

void AllertHelper::ShowPermissionAllert(const std::string& message, Action action) {
  if (auto* dialog = Dialog()) dialog->ShowPermissionAllert(message, std::move(action));
}

void AllertHelper::ShowSellQuestItemAlert(const std::string& itemName, Action runAction) {
  if (auto* dialog = Dialog()) dialog->ShowSellQuestItemAlert(itemName, std::move(runAction));
}

// Like the three methods below, it goes through ShowSimpleAllert, so a missing dialog is handled
// there.
void AllertHelper::ShowNoInternet() { ShowSimpleAllert(Text::Alert_NoConnection); }

void AllertHelper::ShowSuccessfullyJoinedVkGroup() { ShowSimpleAllert(Text::Alert_VKGroupSuccess); }

void AllertHelper::ShowJoinVkGroupFailed() { ShowSimpleAllert(Text::Alert_VKGroupFailure); }

void AllertHelper::ShowJoinVkFailed() { ShowSimpleAllert(Text::Alert_VKEnterFailure); }

}  // namespace ui
