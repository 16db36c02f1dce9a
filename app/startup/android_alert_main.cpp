/*
 * Hands alert requests to static methods of the native plug-in and turns the messages it sends
 * back into events. The three ShowAlert methods all go through CallPlugin, which passes the node
 * name the answer is addressed to; ReceiveMessage then raises the event of the pressed button. The
 * events belong to the component and not to one dialog, so a listener that stays subscribed also
 * hears the answers to later dialogs.
 */
#include "app/startup/android_alert_main.h"

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/world.h"

namespace app {

// Looks the component up again on each call, so no pointer is kept that a scene change could leave
// dangling.
AndroidAlertMain& AndroidAlertMain::Instance() {
  engine::World& world = engine::Engine::Current().GetWorld();
  if (engine::Node* node = world.FindNode(NodeName)) {
    if (auto* alert = node->GetComponent<AndroidAlertMain>()) return *alert;
  }
  return *world.CreateNode(NodeName)->AddComponent<AndroidAlertMain>();
}

void AndroidAlertMain::ShowAlertOk(const std::string& title, const std::string& message,
                                   const std::string& buttonText) {
  CallPlugin("ShowAlertOk", {title, message, buttonText});
}

void AndroidAlertMain::ShowAlertOkCancel(const std::string& title, const std::string& message,
                                         const std::string& okText, const std::string& cancelText) {
  CallPlugin("ShowAlertOkCancel", {title, message, okText, cancelText});
}

void AndroidAlertMain::ShowAlertOkCancelNeutral(const std::string& title, const std::string& message,
                                                const std::string& okText, const std::string& cancelText,
                                                const std::string& neutralText) {
  CallPlugin("ShowAlertOkCancelNeutral", {title, message, okText, cancelText, neutralText});
}

void AndroidAlertMain::CallPlugin(const char* method, std::vector<std::string> arguments) {
  // The activity goes in last, behind the dialog's texts, because the plug-in receives the
  // arguments by position.
  arguments.emplace_back(engine::NativeAlerts::kActivity);
  engine::NativeAlerts::Current().CallStatic(PackageClassName, method, std::move(arguments), NodeName);
}

// The event's handlers run before this returns true; an unknown message raises nothing and returns
// false.
bool AndroidAlertMain::ReceiveMessage(std::string_view message) {
  if (message == "OnOkButtonPressed") {
    OnOkButtonPressed();
  } else if (message == "OnCancelButtonPressed") {
    OnCancelButtonPressed();
  } else if (message == "OnNeutralButtonPressed") {
    OnNeutralButtonPressed();
  } else {
    return false;
  }
  return true;
}

}  // namespace app
