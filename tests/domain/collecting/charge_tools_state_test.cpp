/*
 * Checks the JSON form of ChargeToolsState: what a new record writes, and how reading fills one
 * that already holds data. A new record starts with an entry for both tools, each with its Soft
 * and Hard keys present, and reading must keep such keys even when the JSON names only some of
 * them.
 */
#include "domain/collecting/charge_tools_state.h"

#include <gtest/gtest.h>

#include "app/state/json_utils.h"

namespace collecting {
namespace {

TEST(ChargeToolsStateTest, ANewRecordHoldsBothToolsStampedWithTheDeviceClock) {
  // The record takes its times from this clock, so it must be set before the record is built. The
  // five-hour offset shows that the stamps stay in UTC.
  core::ScopedDeviceClock clock(core::DateTime(2024, 5, 1, 10, 20, 30, 0, core::DateTimeKind::Utc),
                                core::TimeSpan::FromHours(5));
  const std::string tool =
      R"({"Charge":{"Soft":0,"Hard":0},"CurrentId":null,"TimerInited":{"Soft":false,"Hard":false},)"
      R"("Ids":{"Soft":"","Hard":""}})";
  EXPECT_EQ(app::JsonUtils::GetJsonString(ChargeToolsState()),
            R"({"ToolsState":{"CameraCharge":)" + tool + R"(,"ShovelCharge":)" + tool +
                R"(},"Batteries":{},"OffGameTime":"2024-05-01T10:20:30Z","BatteriesSlotCount":0,)"
                R"("BatteriesBoughtWithSoft":{"Key":"2024-05-01T10:20:30Z","Value":0},"BatterySlots":[]})");
}

TEST(ChargeToolsStateTest, EachReadToolIsBuiltFreshSoItsOwnPrefilledEntriesSurvive) {
  ChargeToolsState state;
  // The 9 is a marker: had reading reused the old tool, it would still be there. A fresh tool
  // gives 0 for Hard, which the JSON does not mention.
  state.ToolsState.at(ToolType::ShovelCharge)->Charge[app::CurrencyType::Hard] = 9;
  ASSERT_TRUE(app::JsonUtils::FillFromJson(state, R"({"ToolsState":{"ShovelCharge":{"Charge":{"Soft":3},
      "CurrentId":"sickle_soft_1","TimerInited":{"Soft":true},"Ids":{}}},"Batteries":{"battery_weak":2},
      "OffGameTime":"2024-05-01T10:20:30Z","BatteriesSlotCount":0,
      "BatteriesBoughtWithSoft":{"Key":"2024-05-01T10:20:30Z","Value":1},"BatterySlots":[{"SlotType":2,"Open":1,
      "SlotCount":4,"OrderOpen":0,"OrderClose":1}]})"));
  const ChargeToolState& shovel = *state.ToolsState.at(ToolType::ShovelCharge);
  EXPECT_EQ(shovel.Charge.at(app::CurrencyType::Soft), 3);
  EXPECT_EQ(shovel.Charge.at(app::CurrencyType::Hard), 0);
  EXPECT_TRUE(shovel.TimerInited.at(app::CurrencyType::Soft));
  EXPECT_FALSE(shovel.TimerInited.at(app::CurrencyType::Hard));
  EXPECT_EQ(shovel.CurrentId, "sickle_soft_1");
  // The slot type is stored as a number, here 2.
  EXPECT_EQ(state.BatterySlots.at(0)->SlotType, BatterySlotType::Hard);
  EXPECT_EQ(state.BatteriesBoughtWithSoft.Value, 1);
}

}  // namespace
}  // namespace collecting
