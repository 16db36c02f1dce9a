#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A component that takes messages addressed to its node by name (the way platform plug-ins call back).
class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;
  // False when the component has no such message.
  virtual bool ReceiveMessage(std::string_view message) = 0;
};

enum class AlertButton { Ok, Cancel, Neutral };

// The native dialog plug-in, headless: each static call is recorded, and the dialog it opens is answered on
// the next frame by the button's message ("OnOkButtonPressed", "OnCancelButtonPressed",
// "OnNeutralButtonPressed") sent to the receiver node named in the call. Answers come from a scripted queue,
// then from the default answer (Ok; none leaves the dialog open). Main thread only.
class NativeAlerts {
 public:
  struct Call {
    std::string className;
    std::string method;
    std::vector<std::string> arguments;
    bool operator==(const Call&) const = default;
  };

  // The activity handle the platform passes as the last argument.
  static constexpr const char* kActivity = "activity";

  static NativeAlerts& Current();

  void CallStatic(std::string className, std::string method, std::vector<std::string> arguments,
                  std::string receiverNode);
  void QueueAnswer(AlertButton button) { answers_.push_back(button); }
  void SetDefaultAnswer(std::optional<AlertButton> button) { defaultAnswer_ = button; }
  const std::vector<Call>& Calls() const { return calls_; }
  // Forgets the calls and answers, and restores the default answer.
  void Reset();

  static const char* MessageFor(AlertButton button);

 private:
  std::vector<Call> calls_;
  std::deque<AlertButton> answers_;
  std::optional<AlertButton> defaultAnswer_ = AlertButton::Ok;
};

}  // namespace engine
