#pragma once

#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/native_alerts.h"

namespace app {

// The native alert dialogs. The plug-in answers a dialog by sending the pressed button's message to the node
// "AndroidAlert", which this component sits on.
class AndroidAlertMain : public engine::Behaviour, public engine::MessageReceiver {
 public:
  static constexpr const char* PackageClassName = "com.tolvo.AlertManager";
  static constexpr const char* NodeName = "AndroidAlert";

  // The component on the node "AndroidAlert"; when there is none, that node is made in the current scene.
  static AndroidAlertMain& Instance();

  void ShowAlertOk(const std::string& title, const std::string& message, const std::string& buttonText);
  void ShowAlertOkCancel(const std::string& title, const std::string& message, const std::string& okText,
                         const std::string& cancelText);
  void ShowAlertOkCancelNeutral(const std::string& title, const std::string& message, const std::string& okText,
                                const std::string& cancelText, const std::string& neutralText);

  void OnOkButtonPressed() { OkButtonPressed(); }
  void OnCancelButtonPressed() { CancelButtonPressed(); }
  void OnNeutralButtonPressed() { NeutralButtonPressed(); }

  bool ReceiveMessage(std::string_view message) override;

  engine::Event<> OkButtonPressed;
  engine::Event<> CancelButtonPressed;
  engine::Event<> NeutralButtonPressed;

 private:
  void CallPlugin(const char* method, std::vector<std::string> arguments);
};

}  // namespace app
