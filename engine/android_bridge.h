#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A Java object reached through the bridge; 0 is none.
struct BridgeObject {
  int id = 0;
  bool operator==(const BridgeObject&) const = default;
};

// One argument of a bridged call: a text, a 64-bit integer or an object.
using BridgeArg = std::variant<std::string, std::int64_t, BridgeObject>;

// One call as the bridge received it: a construction (method "<init>"), a method on an object (with the class
// it was made of; empty for an object the bridge did not make), or a static method of a class (object 0).
struct BridgeCall {
  std::string className;
  BridgeObject object;
  std::string method;
  std::vector<BridgeArg> args;
  bool operator==(const BridgeCall&) const = default;
};

// The bridge to Android plug-in classes. Headless there is no device: the bridge records every call in order
// for tests, hands out object ids 1, 2, ..., and answers each "create" on an object with 0, 1, 2, ... (the ids
// a scheduling plug-in would return); every other call answers nothing. Main thread only.
class AndroidBridge {
 public:
  static bool IsDevice();
  // The application's current activity (one object for the process).
  static BridgeObject CurrentActivity();
  static BridgeObject NewObject(std::string_view className, std::vector<BridgeArg> args = {});
  static std::optional<int> Call(BridgeObject object, std::string_view method, std::vector<BridgeArg> args = {});
  static void CallStatic(std::string_view className, std::string_view method, std::vector<BridgeArg> args = {});

  static const std::vector<BridgeCall>& Calls();
  // Forgets the calls and starts the ids again (tests).
  static void Reset();
};

}  // namespace engine
