/*
 * Records each dialog call and answers it later through the engine's main thread queue. CallStatic
 * picks the answer at once, but the message goes out when the queue is drained, so the caller
 * finishes first. The receiver is looked up by name at that point.
 */
#include "engine/native_alerts.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/world.h"

namespace engine {

NativeAlerts& NativeAlerts::Current() {
  static NativeAlerts alerts;
  return alerts;
}

const char* NativeAlerts::MessageFor(AlertButton button) {
  switch (button) {
    case AlertButton::Ok: return "OnOkButtonPressed";
    case AlertButton::Cancel: return "OnCancelButtonPressed";
    case AlertButton::Neutral: return "OnNeutralButtonPressed";
  }
  // Reached just for a value outside the enum.
  return "";
}

void NativeAlerts::CallStatic(std::string className, std::string method, std::vector<std::string> arguments,
                              std::string receiverNode) {
  calls_.push_back({std::move(className), std::move(method), std::move(arguments)});
  std::optional<AlertButton> answer = defaultAnswer_;
  // Each call uses up one scripted answer, even where the default is none.
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  if (!answer) return;
  const std::string message = MessageFor(*answer);
  Engine::Current().GetMainThreadQueue().Post([receiverNode = std::move(receiverNode), message] {
    Node* node = Engine::Current().GetWorld().FindNode(receiverNode);
    if (!node) {
      Log::Warning("[NativeAlerts] No node " + receiverNode + " for " + message);
      return;
    }
    // Receivers are asked in turn until one takes the message; the rest do not see it.
    for (MessageReceiver* receiver : node->GetComponents<MessageReceiver>()) {
      if (receiver->ReceiveMessage(message)) return;
    }
    Log::Warning("[NativeAlerts] Node " + receiverNode + " does not take " + message);
  });
}

void NativeAlerts::Reset() {
  calls_.clear();
  answers_.clear();
  defaultAnswer_ = AlertButton::Ok;
}

}  // namespace engine
