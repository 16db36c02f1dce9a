#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "online/netlog/socket_client.h"

namespace online {

// Forwards the log to a developer's log viewer over TCP: connects when created (at most about a second),
// introduces the device, then sends the lines written since the last frame once per frame. Every line goes
// out in clear, so the component exists only in debug scenes and registers only in builds with the option
// GLIMMER_NETLOG. No reconnection: a failure leaves the game running without it.
class NetLogger : public engine::Behaviour {
 public:
  std::string _host = "127.0.0.1";
  int _port = 9000;
  bool _sendCallStack = true;

  // The greeting, then the viewer's answer, which must be "ready". False on a socket failure.
  bool SayHello();
  // Listens to the engine's log: one waiting line per entry.
  void ConsoleLog(const engine::LogEntry& entry);
  void Disconnect();

  bool IsConnected() const { return _client != nullptr; }
  const std::vector<std::string>& WaitingLines() const { return _logStrings; }
  // "[L] text", with "\n" and the stack trace when stack traces are on.
  static std::string FormatLine(const engine::LogEntry& entry, bool withCallStack);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::unique_ptr<SocketClient> _client;
  std::vector<std::string> _logStrings;
  bool _listening = false;
};

}  // namespace online
