/*
 * Asks the player for a rating through a chain of native alert dialogs, one open at a time.
 * TryToShow checks the saved preference, ShowAndroidReviewWindow opens the first question, and its
 * answer leads to either the rate or the feedback dialog. The alert object is shared, so Listen
 * swaps the button handlers before each dialog and StopListening takes them off again; _alert is
 * the mark that a dialog is waiting. Yes and no in a second dialog set ReviewShown, which stops
 * later TryToShow calls, while "later" leaves it alone.
 */
#include "online/rating/user_rating_main.h"

#include "app/localization/localization.h"
#include "core/build_info.h"
#include "core/outside_address.h"
#include "engine/delegate.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/url_handler.h"
#include "engine/world.h"

namespace online {
namespace {

// Slot for the one instance, built on first use, so it doesn't depend on the order in which static
// objects are initialised. It starts empty; OnCreate fills it, and OnDestroy or Destroy empties
// it.
engine::Ref<UserRatingMain>& TheRatingInstance() {
  static engine::Ref<UserRatingMain> instance;
  return instance;
}

}  // namespace

UserRatingMain* UserRatingMain::Instance() { return TheRatingInstance().Get(); }

// The strings are the names under which the fields are bound, so they are separate from the C++
// names and renaming a member doesn't change them. The value of bundleId is replaced in OnCreate
// by the build's own identifier.
void UserRatingMain::DeclareFields(engine::FieldSink& f) {
  f("bundleId", bundleId);
  f("_reviewStartQuestion", _reviewStartQuestion);
  f("_reviewStartQuestionYes", _reviewStartQuestionYes);
  f("_reviewStartQuestionNo", _reviewStartQuestionNo);
  f("_reviewPleaseRate", _reviewPleaseRate);
  f("_reviewPleaseRateYes", _reviewPleaseRateYes);
  f("_reviewPleaseRateNo", _reviewPleaseRateNo);
  f("_reviewPleaseRateLater", _reviewPleaseRateLater);
  f("_reviewPleaseFeedback", _reviewPleaseFeedback);
  f("_reviewPleaseFeedbackYes", _reviewPleaseFeedbackYes);
  f("_reviewPleaseFeedbackNo", _reviewPleaseFeedbackNo);
  f("_reviewPleaseFeedbackLater", _reviewPleaseFeedbackLater);
  f("_storeReviewUrlPrefix", _storeReviewUrlPrefix);
  f("_supportMail", _supportMail);
  engine::Behaviour::DeclareFields(f);
}

void UserRatingMain::OnCreate() {
  bundleId = core::BuildInfo::BundleIdentifier();
  // A second component removes its whole node and returns before it touches the slot. The first
  // one stays registered, and only the first is kept across scene loads.
  if (UserRatingMain* existing = Instance(); existing && existing != this) {
    engine::Log::Error("[UserRating] UserRatingMain already created", this);
    engine::Destroy(&GetNode());
    return;
  }
  TheRatingInstance() = engine::Ref<UserRatingMain>::FromThis(this);
  GetNode().GetWorld().KeepAcrossSceneLoads(GetNode());
  engine::Log::Info("[UserRating] UserRating started");
}

// Handlers come off first, so the alert doesn't keep delegates to a destroyed object. The
// comparison matters for a rejected duplicate: its end must not clear the slot that the first
// instance holds.
void UserRatingMain::OnDestroy() {
  StopListening();
  if (Instance() == this) TheRatingInstance() = {};
}

void UserRatingMain::Destroy() {
  if (Instance() == this) TheRatingInstance() = {};
}

void UserRatingMain::TryToShow() { TryToShowNativeUserRatingDialog(); }

// The preference is tested here and not in ShowAndroidReviewWindow, so a direct call to that
// method opens the question even after the player has answered for good.
void UserRatingMain::TryToShowNativeUserRatingDialog() {
  if (!CanShowReview()) {
    engine::Log::Info("[UsetRating] Rate dialog was already shown");
    return;
  }
  ShowAndroidReviewWindow();
}

// Example: with nothing stored GetInt gives the default 0 and the result is true; after
// DontShowReviewAgain it reads 1 and the result is false.
bool UserRatingMain::CanShowReview() const { return engine::Preferences::Current().GetInt(ReviewShown, 0) == 0; }

std::string UserRatingMain::Loc(std::string_view key) {
  return app::Localization::Get(key).value_or(std::string(key));
}

void UserRatingMain::ShowAndroidReviewWindow() {
  // A dialog closed without a button leaves its handlers waiting; a second flow over it would answer twice.
  if (IsDialogOpen()) {
    engine::Log::Info("[UserRating] A rating dialog is open");
    return;
  }
  app::AndroidAlertMain& alert = app::AndroidAlertMain::Instance();
  // The handlers are in place before the alert is shown, so an answer always finds them. The same
  // order is kept in the two follow-up dialogs.
  Listen(alert, Dialog::StartQuestion);
  alert.ShowAlertOkCancel("", Loc(_reviewStartQuestion), Loc(_reviewStartQuestionYes), Loc(_reviewStartQuestionNo));
}

// Second step after a yes. Listen drops the first question's handlers, so the next press of the
// same OK button reaches OnRateOk and not this method again.
void UserRatingMain::OnStartQuestionYes() {
  app::AndroidAlertMain& alert = app::AndroidAlertMain::Instance();
  Listen(alert, Dialog::Rate);
  alert.ShowAlertOkCancelNeutral("", Loc(_reviewPleaseRate), Loc(_reviewPleaseRateYes), Loc(_reviewPleaseRateNo),
                                 Loc(_reviewPleaseRateLater));
}

// Second step after a no: the buttons are handed to the feedback handlers, and the neutral button
// comes into use as "later".
void UserRatingMain::OnStartQuestionNo() {
  app::AndroidAlertMain& alert = app::AndroidAlertMain::Instance();
  Listen(alert, Dialog::Feedback);
  alert.ShowAlertOkCancelNeutral("", Loc(_reviewPleaseFeedback), Loc(_reviewPleaseFeedbackYes),
                                 Loc(_reviewPleaseFeedbackNo), Loc(_reviewPleaseFeedbackLater));
}

// Final answer: listening ends first, which also makes IsDialogOpen false, then the store page is
// requested and the preference is written.
void UserRatingMain::OnRateOk() {
  StopListening();
  OpenStoreReviewPage();
  DontShowReviewAgain();
}

void UserRatingMain::OnRateCancel() {
  StopListening();
  DontShowReviewAgain();
}

// ReviewShown is left as it is, so CanShowReview stays true and the next TryToShow starts again
// from the first question.
void UserRatingMain::OnRateLater() { StopListening(); }

void UserRatingMain::OnFeedbackOk() {
  StopListening();
  OpenFeedbackPage();
  DontShowReviewAgain();
}

void UserRatingMain::OnFeedbackCancel() {
  StopListening();
  DontShowReviewAgain();
}

void UserRatingMain::OnFeedbackLater() { StopListening(); }

void UserRatingMain::DontShowReviewAgain() {
  engine::Preferences& preferences = engine::Preferences::Current();
  preferences.SetInt(ReviewShown, 1);
  preferences.Save();
}

void UserRatingMain::OpenStoreReviewPage() {
  if (_storeReviewUrlPrefix.empty()) {
    engine::Log::Warning("[UserRating] No store address is set");
    return;
  }
  // Only the prefix is checked, and either of the two schemes will do. The bundle identifier is
  // joined on with nothing between, so the prefix has to end exactly where the identifier should
  // begin, for instance right after an "id=".
  OpenAddress(core::OutsideAddress::HasSchemeAndIsPlain(_storeReviewUrlPrefix, "market:") ||
                  core::OutsideAddress::HasSchemeAndIsPlain(_storeReviewUrlPrefix, "https:"),
              _storeReviewUrlPrefix + bundleId);
}

void UserRatingMain::OpenFeedbackPage() {
  if (_supportMail.empty()) {
    engine::Log::Warning("[UserRating] No support address is set");
    return;
  }
  // The check runs on the bare address, before "mailto:" is put in front of it.
  OpenAddress(core::OutsideAddress::IsPlainMail(_supportMail), "mailto:" + _supportMail);
}

// Takes the same two steps as OnRateOk but without touching the alert's handlers, so it can be
// called outside the dialog flow.
void UserRatingMain::OpenStoreUrl() {
  OpenStoreReviewPage();
  DontShowReviewAgain();
}

void UserRatingMain::OpenFeedbackForm() {
  OpenFeedbackPage();
  DontShowReviewAgain();
}

void UserRatingMain::OpenAddress(bool accepted, const std::string& address) {
  if (!accepted) {
    engine::Log::Warning("[UserRating] Address refused", this);
    return;
  }
  engine::UrlHandler::Open(address);
}

// Starts by removing the old handlers, so a button never carries the answers of two dialogs. The
// start question has two buttons and gets no neutral handler; the other two dialogs get all three.
void UserRatingMain::Listen(app::AndroidAlertMain& alert, Dialog dialog) {
  StopListening();
  using R = UserRatingMain;
  switch (dialog) {
    case Dialog::StartQuestion:
      alert.OkButtonPressed.Subscribe(engine::MakeDelegate(this, &R::OnStartQuestionYes));
      alert.CancelButtonPressed.Subscribe(engine::MakeDelegate(this, &R::OnStartQuestionNo));
      break;
    case Dialog::Rate:
      alert.OkButtonPressed.Subscribe(engine::MakeDelegate(this, &R::OnRateOk));
      alert.CancelButtonPressed.Subscribe(engine::MakeDelegate(this, &R::OnRateCancel));
      alert.NeutralButtonPressed.Subscribe(engine::MakeDelegate(this, &R::OnRateLater));
      break;
    case Dialog::Feedback:
      alert.OkButtonPressed.Subscribe(engine::MakeDelegate(this, &R::OnFeedbackOk));
      alert.CancelButtonPressed.Subscribe(engine::MakeDelegate(this, &R::OnFeedbackCancel));
      alert.NeutralButtonPressed.Subscribe(engine::MakeDelegate(this, &R::OnFeedbackLater));
      break;
  }
  // Must come after StopListening, which clears _alert. From here on IsDialogOpen is true and
  // StopListening knows which alert to clean.
  _alert = engine::Ref<app::AndroidAlertMain>::FromThis(&alert);
}

// The alert is read out before the reference is cleared, since it is needed below. With no dialog
// open, or with the alert already gone, there is nothing to remove and a repeated call does
// nothing.
void UserRatingMain::StopListening() {
  app::AndroidAlertMain* alert = _alert.Get();
  _alert = {};
  if (!alert) return;
  using R = UserRatingMain;
  // Which dialog was open isn't remembered, so the handlers of all three are taken off. Each
  // delegate is built anew from the same object and method as in Listen; a handler added there
  // needs its line here too.
  alert->OkButtonPressed.Unsubscribe(engine::MakeDelegate(this, &R::OnStartQuestionYes));
  alert->CancelButtonPressed.Unsubscribe(engine::MakeDelegate(this, &R::OnStartQuestionNo));
  alert->OkButtonPressed.Unsubscribe(engine::MakeDelegate(this, &R::OnRateOk));
  alert->CancelButtonPressed.Unsubscribe(engine::MakeDelegate(this, &R::OnRateCancel));
  alert->NeutralButtonPressed.Unsubscribe(engine::MakeDelegate(this, &R::OnRateLater));
  alert->OkButtonPressed.Unsubscribe(engine::MakeDelegate(this, &R::OnFeedbackOk));
  alert->CancelButtonPressed.Unsubscribe(engine::MakeDelegate(this, &R::OnFeedbackCancel));
  alert->NeutralButtonPressed.Unsubscribe(engine::MakeDelegate(this, &R::OnFeedbackLater));
}

}  // namespace online
