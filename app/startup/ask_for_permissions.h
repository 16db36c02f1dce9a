#pragma once

#include <string_view>

#include "engine/behaviour.h"

namespace app {

class AndroidAlertMain;

// The permission scene: asks for the storage write permission at most twice per start, never again after a
// refusal the player marked as final, and goes on to "_CheckVersion" on every path.
class AskForPermissions : public engine::Behaviour {
 public:
  static constexpr const char* NeverAskPreference = "NEVER_ASK_PERMISSIONS";
  static constexpr const char* NextScene = "_CheckVersion";

  static bool IsRussian();
  static std::string_view MessageTitle();
  static std::string_view MessageText1();
  static std::string_view MessageText2();
  static std::string_view MessageText3();
  static std::string_view Ok() { return "Ok"; }

 protected:
  void OnCreate() override;

 private:
  void OnFirstOk();
  void OnFirstRefusal(bool neverAskAgain);
  void OnSecondOk();
  void OnFinalRefusal(bool neverAskAgain);
  void OnFinalOk();
  // Requests the permission; `refused` runs with the "never ask again" flag when the player says no.
  void RequestPermission(void (AskForPermissions::*refused)(bool));
  void ShowAlert(std::string_view text, void (AskForPermissions::*onOk)());
  void Unsubscribe(void (AskForPermissions::*onOk)());
  void LoadNextScene();
};

}  // namespace app
