/*
 * Shows one alert at a time in the shared dialog and runs the caller's action once it is answered.
 * The methods that open an alert choose its message, look and button texts and go through Present,
 * which stores both actions and fills the view. The view's events come back as a confirm or a
 * close, which closes the dialog and then runs the stored action. Initialize has to build the view
 * before alerts can be seen.
 */
#include "ui/alerts/warning_mediator.h"

#include <utility>

#include "app/localization/localized_text.h"
#include "engine/engine.h"
#include "engine/event_wiring.h"
#include "engine/log.h"
#include "ui/alerts/alert_text.h"
#include "ui/localize.h"
#include "ui/window_view.h"

namespace ui {
namespace {

using Text = app::LocalizedText;

// Without a current engine the frame reads as 0, which still differs from the initial -1 of
// _lastClickFrame, so a first confirm counts.
int CurrentFrame() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  return engine ? engine->GetTime().frameCount : 0;
}

// Runs a copy: the action may show the next alert, which replaces the pending ones.
void Run(const WarningMediator::Action& action) {
  // Several alerts store nullptr as an action, and calling an empty std::function would throw.
  if (!action) return;
  WarningMediator::Action copy = action;
  copy();
}

}  // namespace

WarningMediator::~WarningMediator() { Listen(false); }

void WarningMediator::Initialize(engine::Transform& uiRoot) {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  _warningView = BuildWindowView<WarningBaseView>(provider ? &provider->Alert : nullptr, &uiRoot, GuiPanelID::Warning,
                                                  "WarningMediator", "Alert")
                     .view;
  Listen(true);
}

// Does nothing when the view was not built or is already gone, so the destructor can call it in
// either case.
void WarningMediator::Listen(bool subscribe) {
  WarningBaseView* view = _warningView.Get();
  if (!view) return;
  const auto confirm = engine::MakeDelegate(this, &WarningMediator::OnConfirmButtonClick);
  const auto close = engine::MakeDelegate(this, &WarningMediator::OnCloseButtonClick);
  const engine::EventWiring wire(subscribe);
  wire(view->ConfirmButtonClicked, confirm);
  wire(view->CloseButtonClicked, close);
}

void WarningMediator::Hide() {
  if (WarningBaseView* view = _warningView.Get()) view->Hide();
}

// Two confirms in frame 120: the first runs its action and stores 120, the second reads 120 and
// returns before Close. So the action runs once, and an alert it has just opened is not confirmed
// by the same double tap.
void WarningMediator::OnConfirmButtonClick() {
  const int frame = CurrentFrame();
  if (frame == _lastClickFrame) return;
  Close();
  Run(_currentAction);
  _lastClickFrame = frame;
}

void WarningMediator::OnCloseButtonClick() {
  Close();
  Run(_closeAction);
}

void WarningMediator::Close() {
  warningClosed_.Raise();
  Hide();
}

void WarningMediator::SetAction(Action runAction, Action closeAction) {
  _currentAction = std::move(runAction);
  _closeAction = std::move(closeAction);
}

void WarningMediator::Present(Action runAction, Action closeAction, bool isNormal, const std::string& text,
                              const std::string& ok, const std::string& cancel, bool crystal) {
  // The actions are stored first because Cancel below runs _closeAction, which must be this
  // alert's and not the previous one's.
  SetAction(std::move(runAction), std::move(closeAction));
  if (WarningBaseView* view = _warningView.Get()) {
    view->Init(isNormal, text, ok, cancel, crystal);
    return;
  }
  engine::Log::Error("[Alert] No alert view: " + text);
  Cancel();
}

void WarningMediator::ShowVerificationAllert(const std::string& message, Action runAction) {
  Present(std::move(runAction), nullptr, true, Localize(message), Text::Yes, Text::No);
}

void WarningMediator::ShowSimpleAllert(const std::string& message, Action runAction) {
  Present(std::move(runAction), nullptr, true, Localize(message), Text::OK, "");
}

// With both actions null, OK and a tap on the backdrop end alike: the alert only closes.
void WarningMediator::ShowSimpleLeagueAlert(const std::string& message) {
  Present(nullptr, nullptr, true, message, Text::OK, "");
}

// The two looked-up parts are joined without a space, so the EnterLocation text has to end with
// its own.
void WarningMediator::ShowTeleportAllert(const std::string& locationName, Action runAction) {
  Present(std::move(runAction), nullptr, true, Localize(Text::EnterLocation) + Localize(locationName) + "?", Text::Yes,
          Text::Cancel);
}

// The confirm label is already finished text, lookup plus cost; the view looks it up again and, as
// it is no key, shows it unchanged.
void WarningMediator::ShowInventoryAllert(const std::string& cost, Action runAction, Action cancelAction) {
  Present(std::move(runAction), std::move(cancelAction), false, AlertText(Text::NoStorage, {cost}),
          Localize(Text::Buy) + cost, Text::Cancel, true);
}

void WarningMediator::ShowPermissionAllert(const std::string& message, Action action) {
  // Copied before the move below; taken afterwards, the close action could be empty and a tap
  // beside the dialog would run nothing.
  Action closeAction = action;
  Present(std::move(action), std::move(closeAction), true, Localize(message), Text::OK, "");
}

void WarningMediator::ShowSellQuestItemAlert(const std::string& itemName, Action runAction) {
  Present(std::move(runAction), nullptr, false, Localize(Text::SellQuestItem) + Localize(itemName) + " ?", Text::Sell,
          Text::Cancel);
}

void WarningMediator::ShowExitAllert(Action runAction) {
  Present(std::move(runAction), nullptr, true, Localize(Text::QuitGame), Text::Yes, Text::No);
}

void WarningMediator::LowChargeWarning(const std::string& message, Action action) {
  Present(std::move(action), nullptr, true, message, Text::ToShop, Text::Cancel);
}

void WarningMediator::ShowAllertToBank(const std::string& message, Action runAction) {
  Present(std::move(runAction), nullptr, false, Localize(message), Text::ToBank, Text::Cancel);
}

}  // namespace ui
