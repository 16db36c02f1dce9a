/*
 * Checks AndroidBridge away from a device, where it records calls instead of making them.
 * Constructor, object and static calls go into one list in the order made, and "create" answers
 * with a running number. Both are static state, which Reset clears.
 */
#include "engine/android_bridge.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Resetting on both sides keeps calls from other tests out of the list and leaves none behind for
// them.
class AndroidBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { AndroidBridge::Reset(); }
  void TearDown() override { AndroidBridge::Reset(); }
};

TEST_F(AndroidBridgeTest, RecordsCallsInOrderAndNumbersCreatedItems) {
  EXPECT_FALSE(AndroidBridge::IsDevice());
  const BridgeObject activity = AndroidBridge::CurrentActivity();
  EXPECT_EQ(AndroidBridge::CurrentActivity(), activity) << "one activity for the process";
  const BridgeObject plugin = AndroidBridge::NewObject("org.example.Scheduler", {activity});
  EXPECT_NE(plugin, activity);

  EXPECT_EQ(AndroidBridge::Call(plugin, "setMessage", {std::string("Come back!")}), std::nullopt);
  EXPECT_EQ(AndroidBridge::Call(plugin, "setTime", {std::int64_t{1740798000000}}), std::nullopt);
  EXPECT_EQ(AndroidBridge::Call(plugin, "create"), 0);
  EXPECT_EQ(AndroidBridge::Call(plugin, "create"), 1);
  // The call gets no number but is still recorded, with an empty class name.
  EXPECT_EQ(AndroidBridge::Call(BridgeObject{}, "create"), std::nullopt) << "no object, no answer";
  AndroidBridge::CallStatic("org.example.Scheduler", "cancelAll", {activity});

  // Asking for the current activity leaves no entry. A constructor is listed as "<init>" together
  // with the object it made, a static call with an empty object.
  const std::vector<BridgeCall> expected = {
      {"org.example.Scheduler", plugin, "<init>", {activity}},
      {"org.example.Scheduler", plugin, "setMessage", {std::string("Come back!")}},
      {"org.example.Scheduler", plugin, "setTime", {std::int64_t{1740798000000}}},
      {"org.example.Scheduler", plugin, "create", {}},
      {"org.example.Scheduler", plugin, "create", {}},
      {"", BridgeObject{}, "create", {}},
      {"org.example.Scheduler", BridgeObject{}, "cancelAll", {activity}},
  };
  EXPECT_EQ(AndroidBridge::Calls(), expected);

  AndroidBridge::Reset();
  EXPECT_TRUE(AndroidBridge::Calls().empty());
  const BridgeObject again = AndroidBridge::NewObject("org.example.Scheduler");
  EXPECT_EQ(AndroidBridge::Call(again, "create"), 0) << "numbering starts again";
}

}  // namespace
}  // namespace engine
