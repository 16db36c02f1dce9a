/*
 * Walks the player through the storage permission as a chain of callbacks that starts in OnCreate.
 * Each step shows an alert, waits for its OK, and then either requests the permission or leaves
 * the scene. A grant ends the chain from either request, while refusals lead through the second
 * explanation to the final notice. All alerts share one OK event, so each OK handler unsubscribes
 * itself before the next step starts.
 */
#include "app/startup/ask_for_permissions.h"

#include <string>

#include "app/localization/device_locale.h"
#include "app/startup/android_alert_main.h"
#include "engine/delegate.h"
#include "engine/engine.h"
#include "engine/preferences.h"
#include "engine/runtime_permissions.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"

namespace app {

// Selects between the two sets of texts; every language other than Russian gets English.
bool AskForPermissions::IsRussian() {
  return DeviceLocale::Current().GetSystemLanguage() == SystemLanguage::Russian;
}

std::string_view AskForPermissions::MessageTitle() {
  return IsRussian() ? "Внимание!" : "Permission request";
}

std::string_view AskForPermissions::MessageText1() {
  return IsRussian() ? "Дайте, пожалуйста, разрешение на доступ к внешней памяти, чтобы игра могла считывать "
                       "данные из файла дополнений"
                     : "You are going to get a permission request to access device storage. This way will be able "
                       "to save data locally.";
}

// Shown between the first refusal and the second request.
std::string_view AskForPermissions::MessageText2() {
  return IsRussian() ? "Если вы не разрешите доступ к внешней памяти, на некоторых устройствах игра не сможет "
                       "запуститься"
                     : "The game cannot store data to your device without access permission.";
}

// Shown last, when the scene is about to be left without the permission.
std::string_view AskForPermissions::MessageText3() {
  return IsRussian() ? "Если возникнут проблемы с запуском игры, дайте пожалуйста доступ к внешней памяти в "
                       "настройках приложения"
                     : "The game cannot operate fully without access permission. You can allow access to the "
                       "device storage in the application settings";
}

void AskForPermissions::OnCreate() {
  const bool granted = engine::RuntimePermissions::Current().IsGranted(engine::Permission::ExternalStorageWrite);
  // A missing preference reads as 0, so a first start without the permission goes on to the alert.
  if (granted || engine::Preferences::Current().GetInt(NeverAskPreference, 0) == 1) {
    LoadNextScene();
    return;
  }
  ShowAlert(MessageText1(), &AskForPermissions::OnFirstOk);
}

void AskForPermissions::OnFirstOk() {
  // Without this, the OK of the second alert would run this handler again and send another
  // request.
  Unsubscribe(&AskForPermissions::OnFirstOk);
  RequestPermission(&AskForPermissions::OnFirstRefusal);
}

// After a final refusal the system would not show its dialog again, so the second explanation and
// request are skipped.
void AskForPermissions::OnFirstRefusal(bool neverAskAgain) {
  if (neverAskAgain) {
    OnFinalRefusal(true);
    return;
  }
  ShowAlert(MessageText2(), &AskForPermissions::OnSecondOk);
}

void AskForPermissions::OnSecondOk() {
  Unsubscribe(&AskForPermissions::OnSecondOk);
  RequestPermission(&AskForPermissions::OnFinalRefusal);
}

// Reached from the second request, or straight from the first when the refusal was final. Only a
// final refusal is stored; after two plain ones the next start asks again.
void AskForPermissions::OnFinalRefusal(bool neverAskAgain) {
  if (neverAskAgain) {
    engine::Preferences& preferences = engine::Preferences::Current();
    preferences.SetInt(NeverAskPreference, 1);
    preferences.Save();
  }
  ShowAlert(MessageText3(), &AskForPermissions::OnFinalOk);
}

void AskForPermissions::OnFinalOk() {
  Unsubscribe(&AskForPermissions::OnFinalOk);
  LoadNextScene();
}

// Both requests share this; only the handler for a refusal differs. The callback holds a Ref
// instead of the bare pointer, so it can tell whether the component still exists.
void AskForPermissions::RequestPermission(void (AskForPermissions::*refused)(bool)) {
  auto self = engine::Ref<AskForPermissions>::FromThis(this);
  engine::RuntimePermissions::Current().Request(
      engine::Permission::ExternalStorageWrite, [self, refused](bool granted, bool neverAskAgain) {
        // The scene may have gone while the system dialog was open.
        AskForPermissions* alive = self.Get();
        if (!alive) return;
        if (granted) {
          alive->LoadNextScene();
        } else {
          (alive->*refused)(neverAskAgain);
        }
      });
}

void AskForPermissions::ShowAlert(std::string_view text, void (AskForPermissions::*onOk)()) {
  AndroidAlertMain& alert = AndroidAlertMain::Instance();
  // Subscribing comes before showing, so the answer cannot arrive while nobody listens.
  alert.OkButtonPressed += engine::MakeDelegate(this, onOk);
  alert.ShowAlertOk(std::string(MessageTitle()), std::string(text), std::string(Ok()));
}

// The delegate has to name the same object and method as the one added in ShowAlert, or the
// removal would not match it.
void AskForPermissions::Unsubscribe(void (AskForPermissions::*onOk)()) {
  AndroidAlertMain::Instance().OkButtonPressed -= engine::MakeDelegate(this, onOk);
}

void AskForPermissions::LoadNextScene() { engine::Engine::Current().GetSceneLoader().LoadScene(NextScene); }

}  // namespace app
