/*
 * Stands in for the Java side by writing every construction and call into one process-wide record,
 * which tests read back. Objects are mere numbers from a shared counter, and the class remembered
 * at construction labels later calls on them.
 */
#include "engine/android_bridge.h"

#include <map>
#include <utility>

namespace engine {
namespace {

struct BridgeRecord {
  std::vector<BridgeCall> calls;
  std::map<int, std::string> classOf;
  int nextObject = 1;
  int nextCreated = 0;
  BridgeObject activity;
};

BridgeRecord& Record() {
  static BridgeRecord record;
  return record;
}

}  // namespace

bool AndroidBridge::IsDevice() { return false; }

BridgeObject AndroidBridge::CurrentActivity() {
  BridgeRecord& record = Record();
  // Id 0 marks an activity not handed out yet. It draws from the same counter as other objects:
  // after one NewObject it becomes 2.
  if (record.activity.id == 0) record.activity = BridgeObject{record.nextObject++};
  return record.activity;
}

BridgeObject AndroidBridge::NewObject(std::string_view className, std::vector<BridgeArg> args) {
  BridgeRecord& record = Record();
  const BridgeObject object{record.nextObject++};
  record.classOf[object.id] = className;
  record.calls.push_back({std::string(className), object, "<init>", std::move(args)});
  return object;
}

std::optional<int> AndroidBridge::Call(BridgeObject object, std::string_view method, std::vector<BridgeArg> args) {
  BridgeRecord& record = Record();
  const auto known = record.classOf.find(object.id);
  record.calls.push_back(
      {known == record.classOf.end() ? "" : known->second, object, std::string(method), std::move(args)});
  // One counter serves all objects, so "create" on two different objects returns 0 and then 1.
  if (object.id != 0 && method == "create") return record.nextCreated++;
  return std::nullopt;
}

void AndroidBridge::CallStatic(std::string_view className, std::string_view method, std::vector<BridgeArg> args) {
  Record().calls.push_back({std::string(className), BridgeObject{}, std::string(method), std::move(args)});
}

const std::vector<BridgeCall>& AndroidBridge::Calls() { return Record().calls; }

// Ids restart at 1, so an object kept from before may equal a new one.
void AndroidBridge::Reset() { Record() = BridgeRecord{}; }

}  // namespace engine
