/*
 * Collects log entries as text and sends them through a SocketClient. OnCreate connects, greets
 * the viewer and subscribes to the log only after the expected answer. From then on ConsoleLog
 * appends to _logStrings and Update drains that list. A null _client means there is no session,
 * and Update then does nothing. Disconnect is the common way out after a refused greeting, a
 * failed send or destruction.
 */
#include "online/netlog/net_logger.h"

#include "core/build_info.h"
#include "engine/delegate.h"
#include "engine/node.h"
#include "engine/system_info.h"
#include "engine/world.h"

namespace online {
namespace {

const char* LogLetterOf(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception: return "E";
    case engine::LogType::Assert: return "A";
    case engine::LogType::Warning: return "W";
    case engine::LogType::Log: return "L";
  }
  // Reached only by a value outside the enumerators above; it is labelled as a plain log line.
  return "L";
}

}  // namespace

void NetLogger::DeclareFields(engine::FieldSink& f) {
  f("_host", _host);
  f("_port", _port);
  f("_sendCallStack", _sendCallStack);
  engine::Behaviour::DeclareFields(f);
}

std::string NetLogger::FormatLine(const engine::LogEntry& entry, bool withCallStack) {
  std::string line = std::string("[") + LogLetterOf(entry.type) + "] " + entry.text;
  if (withCallStack) line += "\n" + entry.stackTrace;
  return line;
}

void NetLogger::OnCreate() {
  // The node must outlive scene changes, or the connection would end with the scene that created
  // it.
  GetNode().GetWorld().KeepAcrossSceneLoads(GetNode());
  _client = std::make_unique<SocketClient>(_host, _port);
  try {
    _client->Connect();
  } catch (const std::exception& failure) {
    engine::Log::Warning("Can't connect to " + _host + ":" + std::to_string(_port) + " : " + failure.what(), this);
    // Leaves no half-made client behind: IsConnected turns false and Update returns at once.
    _client.reset();
    return;
  }
  if (SayHello()) {
    // Subscribing comes last, so the lines logged while connecting and greeting are not queued for
    // the viewer.
    engine::Log::MessageWritten().Subscribe(engine::MakeDelegate(this, &NetLogger::ConsoleLog));
    _listening = true;
  } else {
    Disconnect();
  }
}

void NetLogger::OnDestroy() { Disconnect(); }

bool NetLogger::SayHello() {
  if (!_client) return false;
  const engine::DeviceProfile& device = engine::SystemInfo::Current();
  try {
    // Eight strings in a fixed order, sent without names or a count, so the position alone tells
    // the viewer what a value is. Both "none" entries hold their places and must stay.
    for (const std::string& text : {std::string("hello"), core::BuildInfo::BundleIdentifier(),
                                    core::BuildInfo::BundleVersion(), device.deviceName, device.deviceModel,
                                    device.deviceType, std::string("none"), std::string("none")})
      _client->WriteString(text);
    _client->Flush();
    // The answer comes within the client's one-second read limit or not at all; any other answer closes
    // the connection without a word.
    return _client->ReadString() == "ready";
  } catch (const engine::net::SocketError& failure) {
    engine::Log::Warning(std::string("[NetLogger] No greeting from the log viewer: ") + failure.what(), this);
    return false;
  }
}

void NetLogger::ConsoleLog(const engine::LogEntry& entry) { _logStrings.push_back(FormatLine(entry, _sendCallStack)); }

void NetLogger::Update() {
  if (!_client) return;
  // Sending may log (a failed write warns): those lines join the next frame's list, not this one.
  std::vector<std::string> sending;
  // The swap also lets ConsoleLog append to _logStrings during the loop without invalidating the
  // iterators in use here.
  sending.swap(_logStrings);
  for (const std::string& line : sending) {
    try {
      _client->WriteString(line);
      _client->Flush();
    } catch (const engine::net::SocketError&) {
      // One failed write ends the session. The unsent rest of this batch is dropped with the local
      // list, and Disconnect clears the lines queued meanwhile.
      Disconnect();
      return;
    }
  }
}

void NetLogger::Disconnect() {
  // Works in any state and may run twice: _listening guards the unsubscription and _client the
  // closing. OnCreate comes here unsubscribed when the greeting fails.
  if (_listening) engine::Log::MessageWritten().Unsubscribe(engine::MakeDelegate(this, &NetLogger::ConsoleLog));
  _listening = false;
  if (_client) {
    try {
      // Errors while closing are swallowed, so the reset and the clearing below still happen.
      _client->Dispose();
    } catch (...) {
    }
  }
  _client.reset();
  _logStrings.clear();
}

}  // namespace online
