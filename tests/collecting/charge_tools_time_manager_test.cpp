/*
 * Tests the charge timers, the catch-up for time spent away and the shop rules, using clocks that
 * are moved by hand. The timing tests give a soft camera, then mix small frames, which feed the
 * running timer, with clock jumps, which the catch-up pays from OffGameTime. Pausing or quitting
 * stores that time, and resuming or adding a new time manager spends it, so the order of notify,
 * step and clock move matters. The last test builds its own fixtures, one for the daily battery
 * allowance and a fresh one for each shop rule.
 */
#include "collecting/charge_tools_time_manager.h"

#include <gtest/gtest.h>

#include "charge_tools_fixture.h"
#include "engine/log.h"

namespace collecting {
namespace {

using app::CurrencyType;
using core::DateTime;
using core::TimeSpan;
using engine::LogLevel;
using testing::Lines;

// The parse result is dereferenced unchecked, so pass well-formed literals.
DateTime At(const char* iso) { return *DateTime::ParseIso(iso); }

struct ChargeToolsTimeManagerTest : testing::ChargeToolsFixture, ::testing::Test {
  // Values reported by ChargeUpdated since StartWithSoftCamera subscribed, in order, so a test can
  // count reports as well as check amounts.
  std::vector<std::int32_t> charges;

  // The tutorial passed, the time manager started, the soft camera given (its timer running).
  ChargeToolsTimeManager& StartWithSoftCamera(std::int32_t charge) {
    StartScenarios();
    ChargeToolsTimeManager& timers = AddTimeManager();
    // The manager gets one frame before the camera is given. That frame also puts the clock at
    // 10:00:00.1, which the expected log texts rely on.
    Step(0.1f);
    Model().GiveChargeTool(ToolType::CameraCharge, "CamSoft1");
    // Overwrites the charge the grant left by writing the state directly. The subscription comes
    // last, so neither step lands in charges.
    ToolState(ToolType::CameraCharge).Charge.insert_or_assign(CurrencyType::Soft, charge);
    Model().ChargeUpdated += [this](ToolType, float value) { charges.push_back(static_cast<std::int32_t>(value)); };
    return timers;
  }
  // Both clocks move; the engine does not step.
  void AdvanceClocks(TimeSpan span) {
    clock->Advance(span);
    deviceClock.Advance(span);
  }
  void RunFor(float seconds, float dt = 0.1f) {
    // Rounds to the nearest frame count, since a quotient such as 599.9 / 0.1 may land just under
    // 5999 and truncation would drop a frame.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) Step(dt);
  }
};

TEST_F(ChargeToolsTimeManagerTest, ATimerTicksOncePerPeriodOfForegroundTimeAndTheBackgroundIsPaidOnce) {
  ChargeToolsTimeManager& timers = StartWithSoftCamera(2);
  EXPECT_TRUE(timers.IsInited(ToolType::CameraCharge, CurrencyType::Soft));
  // 5999 frames stop one short of the camera's 600 s period; the next Step completes it and 2
  // becomes 3.
  RunFor(599.9f);
  EXPECT_TRUE(charges.empty()) << "no tick before one full period";
  Step(0.1f);
  EXPECT_EQ(charges, std::vector<std::int32_t>{3});

  // At full charge the tick still reports, with the unchanged value.
  Model().BoundChargeToMax(ToolType::CameraCharge);
  // The bounding adds no entry of its own, so the single 10 comes from the tick.
  RunFor(600.f);
  EXPECT_EQ(charges, (std::vector<std::int32_t>{3, 10}));

  // An hour in the background: the real loop feeds the whole gap into the first frame after the resume.
  ToolState(ToolType::CameraCharge).Charge.insert_or_assign(CurrencyType::Soft, 2);
  charges.clear();
  RunFor(300.f);
  DateTime offTimeAtSave;
  // Copies OffGameTime at the moment of the save; a time stored only after saving would not match.
  saveWatch.onSave = [&] { offTimeAtSave = Tools().OffGameTime; };
  engine.GetApplication().NotifyPause(true);
  // This frame still feeds the timer, from 300 s to 300.1 s, and moves the clock, so pausedAt is
  // read after it.
  Step(0.1f);
  const DateTime pausedAt = clock->now;
  EXPECT_EQ(save->saves, 1);
  EXPECT_EQ(offTimeAtSave, pausedAt) << "the save holds the time it went to the background";
  AdvanceClocks(TimeSpan::FromSeconds(3600));
  engine.GetApplication().NotifyPause(false);
  // Steps the engine alone, as the fixture's Step would move the clocks again. The catch-up pays
  // 3600 / 600 = 6 on top of 2; a timer fed the same gap would pay it a second time.
  engine.Step(3600.f);
  EXPECT_EQ(charges, std::vector<std::int32_t>{8}) << "one catch-up of 6 and no tick of the timer";
  // The timer goes on from where the foreground left it: 300.1 s of its period were counted.
  RunFor(299.8f);
  // 300.1 s and 299.8 s make 599.9 s, still under the period.
  EXPECT_EQ(charges, std::vector<std::int32_t>{8});
  Step(0.1f);
  EXPECT_EQ(charges, (std::vector<std::int32_t>{8, 9}));
}

TEST_F(ChargeToolsTimeManagerTest, AQuitSavesTheTimeAndARelaunchCatchesUpOnceFromIt) {
  StartWithSoftCamera(1);
  RunFor(100.f);
  DateTime offTimeAtSave;
  saveWatch.onSave = [&] { offTimeAtSave = Tools().OffGameTime; };
  engine::LogCapture log;
  engine.GetApplication().Quit();
  Step(0.1f);
  EXPECT_EQ(offTimeAtSave, clock->now);
  // The clock began at 10:00:00 and ran 0.1 s of set-up, 100 s of play and the 0.1 s quitting
  // frame.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[ToolsTime] OffTime is 2026-05-01T10:01:40.2Z"));

  // The relaunch an hour later: the timer restarts from its saved flag, and the catch-up runs once.
  engine.GetWorld().DestroyImmediate(*world.FindNode("TimeManager"));
  AdvanceClocks(TimeSpan::FromHours(1));
  charges.clear();
  ChargeToolsTimeManager& relaunched = AddTimeManager();
  Step(0.1f);
  EXPECT_TRUE(relaunched.IsInited(ToolType::CameraCharge, CurrencyType::Soft));
  // One hour is 6 whole periods, so 1 becomes 7 in a single report.
  EXPECT_EQ(charges, std::vector<std::int32_t>{7});
  RunFor(10.f);
  EXPECT_EQ(charges, std::vector<std::int32_t>{7});

  // A later background pays from its own time, not again from the quit.
  engine.GetApplication().NotifyPause(true);
  Step(0.1f);
  AdvanceClocks(TimeSpan::FromMinutes(20));
  engine.GetApplication().NotifyPause(false);
  // 1200 / 600 = 2, so 7 becomes 9. Measured from the quit, the span would be over 80 minutes, or
  // 8 periods, and the charge would reach its maximum of 10.
  engine.Step(1200.f);
  EXPECT_EQ(charges, (std::vector<std::int32_t>{7, 9}));
}

TEST_F(ChargeToolsTimeManagerTest, TheCatchUpPaysWholePeriodsAndTakesChargeOffForAClockThatWentBack) {
  StartWithSoftCamera(0);
  ChargeToolsTimeManager& timers = *TimeManager();
  const ChargeDbItem* camera = db->FindToolById("CamSoft1");
  // Periods are rounded down, also below zero: 3599 s gives 5 and 90 s gives 0, but -1 s already
  // gives -1. The 100000 days are 8,640,000,000 s, more than 32 bits hold, although the result of
  // 14,400,000 fits, so the seconds must not pass through a 32-bit integer.
  struct Case {
    TimeSpan delta;
    std::int32_t value;
  } cases[] = {{TimeSpan(0, 59, 59), 5}, {TimeSpan(1, 0, 0), 6}, {TimeSpan(0, 1, 30), 0},
               {-TimeSpan(0, 20, 0), -2}, {-TimeSpan(0, 0, 1), -1}, {TimeSpan::FromDays(100000), 14400000}};
  for (const auto& c : cases) EXPECT_EQ(timers.GetApplyValue(camera, c.delta), c.value) << c.delta.ToString();
  EXPECT_EQ(timers.GetApplyValue(nullptr, TimeSpan(1, 0, 0)), 0);
  // Works on a copy, so the database item keeps its period. A period of 0 has to give 0 instead of
  // being used as a divisor.
  ChargeDbItem noPeriod = *camera;
  noPeriod.TimeSpan = 0;
  EXPECT_EQ(timers.GetApplyValue(&noPeriod, TimeSpan(1, 0, 0)), 0);

  // Opened after the cases above, so the list holds the message of one call; it is compared whole,
  // and a second warning would fail.
  engine::LogCapture log;
  timers.GetApplyValue(camera, TimeSpan(1, 0, 0));
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            Lines{"[ToolsTime] Tool CameraCharge Soft | delta 01:00:00 | spanTotal 600 | deltaVal 6 | chargeTime 1 | "
                  "applyVal 6"});

  ToolState(ToolType::CameraCharge).Charge.insert_or_assign(CurrencyType::Soft, 3);
  // 40 minutes back are -4 periods, and 3 - 4 is cut to 0 rather than left at -1.
  Tools().OffGameTime = clock->now + TimeSpan(0, 40, 0);
  engine::LogCapture update;
  timers.UpdateCharge();
  EXPECT_EQ(Model().GetCharge(ToolType::CameraCharge), 0) << "a clock before OffGameTime takes charge off, down to 0";
  EXPECT_TRUE(update.Contains(LogLevel::Warning,
                              "[ToolsTime] CurrentTime 2026-05-01T10:00:00.1Z | OffTime 2026-05-01T10:40:00.1Z | "
                              "delta -00:40:00"));
  EXPECT_EQ(Tools().OffGameTime, clock->now + TimeSpan(0, 40, 0)) << "the catch-up does not move OffGameTime";
}

TEST_F(ChargeToolsTimeManagerTest, OnlyOwnedVariantsWithAPeriodGetATimer) {
  StartScenarios();
  ChargeToolsTimeManager& timers = AddTimeManager();
  Step(0.1f);
  // The hard shovel is not owned yet. Its flag must stay false as well, because a new manager
  // restarts timers from these flags.
  timers.StartTimer(ToolType::ShovelCharge, CurrencyType::Hard);
  EXPECT_FALSE(timers.IsInited(ToolType::ShovelCharge, CurrencyType::Hard));
  EXPECT_FALSE(ToolState(ToolType::ShovelCharge).TimerInited.at(CurrencyType::Hard)) << "the flag stays";
  timers.StartTimer(ToolType::Camera, CurrencyType::Soft);
  EXPECT_FALSE(timers.IsInited(ToolType::Camera, CurrencyType::Soft));

  // Ownership is set next, so the zero period is what is left to stop the timer.
  db->ChargeTools[5].TimeSpan = 0;  // SickleHard1
  ToolState(ToolType::ShovelCharge).Ids.insert_or_assign(CurrencyType::Hard, "SickleHard1");
  timers.StartTimer(ToolType::ShovelCharge, CurrencyType::Hard);
  EXPECT_FALSE(timers.IsInited(ToolType::ShovelCharge, CurrencyType::Hard));

  // A restart begins a new whole period.
  Model().GiveChargeTool(ToolType::ShovelCharge, "SickleSoft1");
  ToolState(ToolType::ShovelCharge).Charge.insert_or_assign(CurrencyType::Soft, 0);
  RunFor(500.f);
  // 500 s were already counted. If they survived the restart, the charge would come 100 s into the
  // next run; it comes after 500 s instead.
  timers.StartTimer(ToolType::ShovelCharge, CurrencyType::Soft);
  RunFor(500.f);
  EXPECT_EQ(Model().GetCharge(ToolType::ShovelCharge), 0);
  RunFor(100.f);
  EXPECT_EQ(Model().GetCharge(ToolType::ShovelCharge), 1);
}

TEST_F(ChargeToolsTimeManagerTest, InitRunsOnceSoPurchasesAreCountedOnce) {
  ChargeToolsTimeManager& timers = AddTimeManager();
  Step(0.1f);
  // Init has already run by now. A second subscription to itemBought would count the two batteries
  // twice and leave 4.
  timers.Init();
  trade->itemBought.Raise("weak", 2, 40, CurrencyType::Hard);
  EXPECT_EQ(Tools().Batteries.at("weak"), 2);
}

TEST(ChargeToolsDaysTest, DaysTheAllowanceOfSoftBatteriesAndTheShopRules) {
  // A day is next when its calendar date is later, whatever the hour or the gap. Comparing the day
  // of the year alone would fail at New Year and for 2026-05-01 to 2031-02-01, which is day 121
  // against day 32.
  struct Day {
    const char* before;
    const char* after;
    bool next;
  } days[] = {
      {"2026-12-31T23:59:00Z", "2027-01-01T00:00:00Z", true},  {"2027-01-01T00:00:00Z", "2026-12-31T23:59:00Z", false},
      {"2026-05-01T10:00:00Z", "2026-05-01T23:59:59Z", false}, {"2026-05-01T10:00:00Z", "2026-05-01T09:00:00Z", false},
      {"2026-05-01T23:00:00Z", "2026-05-02T00:05:00Z", true},  {"2026-05-02T10:00:00Z", "2026-05-01T10:00:00Z", false},
      {"2028-12-31T10:00:00Z", "2029-01-01T01:00:00Z", true},  {"2028-02-28T10:00:00Z", "2028-02-29T01:00:00Z", true},
      {"2026-05-01T10:00:00Z", "2031-02-01T10:00:00Z", true},
  };
  for (const auto& d : days)
    EXPECT_EQ(ChargeToolsTimeManager::IsCurrentDayIsNext(At(d.before), At(d.after)), d.next) << d.before << " " << d.after;

  {
    testing::ChargeToolsFixture game;
    ChargeToolsTimeManager& timers = game.AddTimeManager();
    game.Step(0.1f);
    // 3 at 10:00 UTC; 2 more at 11:00 would be over the four of a day; just after midnight they fit.
    game.trade->itemBought.Raise("weak", 3, 75, CurrencyType::Soft);
    EXPECT_EQ(game.Tools().BatteriesBoughtWithSoft.Value, 3);
    game.clock->now = At("2026-05-01T11:00:00Z");
    // 3 + 2 = 5 exceeds the daily 4, so the answer is -1 and not the 1 that is still free.
    EXPECT_EQ(timers.GetAvailableSoftBatteriesCount(2), -1);
    // Bought for crystals: added, not counted.
    game.trade->itemBought.Raise("strong", 5, 10, CurrencyType::Hard);
    EXPECT_EQ(game.Tools().BatteriesBoughtWithSoft.Value, 3);
    EXPECT_EQ(game.Tools().Batteries, (core::OrderedMap<std::string, std::int32_t>{{"weak", 3}, {"strong", 5}}));
    game.clock->now = At("2026-05-02T00:05:00Z");
    // The 3 of the day before no longer count. A request that fits returns its own size, while 0
    // returns the whole rest, here 4.
    EXPECT_EQ(timers.GetAvailableSoftBatteriesCount(2), 2);
    EXPECT_EQ(timers.GetAvailableSoftBatteriesCount(0), 4);
    game.trade->itemBought.Raise("weak", 1, 25, CurrencyType::Soft);
    EXPECT_EQ(game.Tools().BatteriesBoughtWithSoft.Key, At("2026-05-02T00:05:00Z")) << "the day's first purchase";
    EXPECT_EQ(game.Tools().BatteriesBoughtWithSoft.Value, 1);
    engine::LogCapture quiet;
    // Tools arrive through the same event as batteries, so the handler has to tell them apart by
    // id.
    game.trade->itemBought.Raise("CamSoft2", 1, 300, CurrencyType::Soft);
    EXPECT_EQ(game.Tools().BatteriesBoughtWithSoft.Value, 1) << "only batteries";
  }

  struct Rule {
    const char* label;
    // Goes to StartScenarios as is: nullopt is the usual start with the tutorial passed, an empty
    // list the start before it.
    std::optional<Lines> tutorial;
    const char* ownedSoftCamera;
    const char* ownedHardCamera;
    // The first number in these calls is the shop level. The next tool must be one step above the
    // owned one and within that level: CamHard2 follows CamHard1 at shop 3 but not at shop 1, and
    // is refused at shop 5 while no hard camera is owned.
    std::function<std::string(ChargeToolsModel&)> ask;
    // An empty string means nothing to offer; yes or no answers go through std::to_string, so they
    // read 1 or 0.
    std::string answer;
  } rules[] = {
      {"soft, owned level 2, shop 1", std::nullopt, "CamSoft2", nullptr,
       [](ChargeToolsModel& m) { return m.GetNextAvailableSoftChargeToolId(1, ToolType::CameraCharge); }, ""},
      {"soft, owned level 1, shop 1", std::nullopt, "CamSoft1", nullptr,
       [](ChargeToolsModel& m) { return m.GetNextAvailableSoftChargeToolId(1, ToolType::CameraCharge); }, "CamSoft2"},
      {"soft, owned level 1, shop 0", std::nullopt, "CamSoft1", nullptr,
       [](ChargeToolsModel& m) { return m.GetNextAvailableSoftChargeToolId(0, ToolType::CameraCharge); }, ""},
      {"soft, before the tutorial", Lines{}, "CamSoft1", nullptr,
       [](ChargeToolsModel& m) { return m.GetNextAvailableSoftChargeToolId(1, ToolType::CameraCharge); }, ""},
      {"soft, none owned", std::nullopt, nullptr, nullptr,
       [](ChargeToolsModel& m) { return m.GetNextAvailableSoftChargeToolId(1, ToolType::CameraCharge); }, ""},
      {"hard, the camera first", std::nullopt, nullptr, nullptr,
       [](ChargeToolsModel& m) { return m.GetNextAvailableHardToolId(3); }, "CamHard1"},
      {"hard, the camera's tutorial not passed", Lines{"State 121"}, nullptr, nullptr,
       [](ChargeToolsModel& m) { return m.GetNextAvailableHardToolId(3); }, "SickleHard1"},
      {"hard, the next level", std::nullopt, nullptr, "CamHard1",
       [](ChargeToolsModel& m) { return m.GetNextAvailableHardToolId(3, ToolType::CameraCharge); }, "CamHard2"},
      {"hard, the next level above the shop", std::nullopt, nullptr, "CamHard1",
       [](ChargeToolsModel& m) { return m.GetNextAvailableHardToolId(1, ToolType::CameraCharge); }, ""},
      {"hard, the last level owned", std::nullopt, nullptr, "CamHard2",
       [](ChargeToolsModel& m) { return m.GetNextAvailableHardToolId(5, ToolType::CameraCharge); }, ""},
      {"hard sellable: a level out of turn", std::nullopt, nullptr, nullptr,
       [](ChargeToolsModel& m) { return std::to_string(m.IsChargeToolHardSellable(5, "CamHard2")); }, "0"},
      {"hard sellable: a soft tool", std::nullopt, nullptr, nullptr,
       [](ChargeToolsModel& m) { return std::to_string(m.IsChargeToolHardSellable(5, "CamSoft1")); }, "0"},
      {"hard sellable: none", std::nullopt, nullptr, nullptr,
       [](ChargeToolsModel& m) { return std::to_string(m.IsChargeToolHardSellable(5, static_cast<const ChargeDbItem*>(nullptr))); }, "0"},
      {"battery below its shop level", std::nullopt, nullptr, nullptr,
       [](ChargeToolsModel& m) { return std::to_string(m.IsBatteryHardSellable(1, "strong")); }, "0"},
      {"battery at its shop level", std::nullopt, nullptr, nullptr,
       [](ChargeToolsModel& m) { return std::to_string(m.IsBatteryHardSellable(2, "strong")); }, "1"},
      {"unknown battery", std::nullopt, nullptr, nullptr,
       [](ChargeToolsModel& m) { return std::to_string(m.IsBatteryHardSellable(9, "nope")); }, "0"},
  };
  for (const auto& rule : rules) {
    // A new game for each rule keeps the tools and tutorial states of one row out of the next.
    testing::ChargeToolsFixture game;
    game.StartScenarios(rule.tutorial);
    engine::LogCapture quiet;
    ChargeToolsModel& model = game.Model();
    if (rule.ownedSoftCamera)
      game.ToolState(ToolType::CameraCharge).Ids.insert_or_assign(CurrencyType::Soft, rule.ownedSoftCamera);
    if (rule.ownedHardCamera)
      game.ToolState(ToolType::CameraCharge).Ids.insert_or_assign(CurrencyType::Hard, rule.ownedHardCamera);
    EXPECT_EQ(rule.ask(model), rule.answer) << rule.label;
  }
}

}  // namespace
}  // namespace collecting
