#pragma once

#include <string>
#include <string_view>

#include "app/startup/android_alert_main.h"
#include "engine/behaviour.h"
#include "engine/field_binder.h"
#include "engine/object.h"

namespace online {

// The rate-the-app dialogs over the native alerts: do you like the game? Yes leads to a request to rate it
// on its store page, no to a request for feedback by mail. Rating, sending feedback or declining ends the
// prompt for good (the preference ReviewShown); "remind me later" lets it come back after the next counting
// quest. One instance, kept across scene loads; a second one destroys itself. Every text is a localisation
// key shown as it stands when the table has no text for it, so the Russian defaults show unchanged.
// The store prefix and the support mail are settings, empty until set; an address that fails its check
// opens nothing.
class UserRatingMain : public engine::Behaviour {
 public:
  static constexpr const char* ReviewShown = "ReviewShown";

  // The app's bundle identifier, taken when the component is created.
  std::string bundleId;
  std::string _reviewStartQuestion = "Вам нравится наша игра?";
  std::string _reviewStartQuestionYes = "Да";
  std::string _reviewStartQuestionNo = "Не очень";
  std::string _reviewPleaseRate = "Поставьте, пожалуйста, нам оценку!";
  std::string _reviewPleaseRateYes = "Да";
  std::string _reviewPleaseRateNo = "Нет, спасибо";
  std::string _reviewPleaseRateLater = "Напомнить позже";
  std::string _reviewPleaseFeedback = "Расскажите, пожалуйста, что вы думаете об игре?";
  std::string _reviewPleaseFeedbackYes = "Да";
  std::string _reviewPleaseFeedbackNo = "Нет, спасибо";
  std::string _reviewPleaseFeedbackLater = "Напомнить позже";
  // "market:" or "https:", followed by the bundle identifier when the store page opens.
  std::string _storeReviewUrlPrefix;
  // local@domain, opened as "mailto:" + address.
  std::string _supportMail;

  // The one instance, or null.
  static UserRatingMain* Instance();

  void TryToShow();
  void TryToShowNativeUserRatingDialog();
  // True while the preference ReviewShown is 0 (absent counts as 0).
  bool CanShowReview() const;
  void ShowAndroidReviewWindow();
  // The key's text, or the key itself when the table has none.
  static std::string Loc(std::string_view key);

  void OnStartQuestionYes();
  void OnStartQuestionNo();
  void OnRateOk();
  void OnRateCancel();
  void OnRateLater();
  void OnFeedbackOk();
  void OnFeedbackCancel();
  void OnFeedbackLater();

  // Sets ReviewShown to 1 and saves the preferences at once.
  void DontShowReviewAgain();
  void OpenStoreReviewPage();
  void OpenFeedbackPage();
  void OpenStoreUrl();
  void OpenFeedbackForm();
  // Lets go of the instance.
  void Destroy();

  // Whether a dialog of the flow is waiting for its answer.
  bool IsDialogOpen() const { return _alert.Get() != nullptr; }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnCreate() override;
  void OnDestroy() override;

 private:
  enum class Dialog { StartQuestion, Rate, Feedback };
  // Removes every handler of the flow from the alert's buttons, then listens to the buttons of `dialog`.
  void Listen(app::AndroidAlertMain& alert, Dialog dialog);
  void StopListening();
  // Opens a set address that passed its check; logs a refused one.
  void OpenAddress(bool accepted, const std::string& address);

  // The alert a dialog of the flow is open on; a scene switch that drops it ends the flow.
  engine::Ref<app::AndroidAlertMain> _alert;
};

}  // namespace online
