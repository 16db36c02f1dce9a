// The held season consumables: the expiry of a purchase by currency, the timers on the game clock, the
// season reply that closes or re-arms them, a restart in a later window, a resume after time in the
// background, and the questions of the collecting code.

#include "progress/season_consumables_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "app/definitions/definition_asset.h"
#include "app/state/season_utils.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/log.h"
#include "tests/app/fake_save_controller.h"
#include "tests/app/time/time_fixture.h"

namespace progress {
namespace {

using app::CurrencyType;
using app::testing::Utc;
using core::DateTime;
using core::TimeSpan;
using engine::LogLevel;
using Kind = SeasonConsumableType;

// The season as the server gave it, answered through the same calendar walk as the seasons manager.
struct WeeklySeason final : ISeasonsManager {
  // Empty until Arrive, which is how a test expresses that the server has not answered.
  // CurrentSeason then returns null, and the border walk is called with that null.
  std::optional<app::Season> season;
  LeaguesAndEntitiesList leagues;

  bool IsSeasonOpen() const override { return app::SeasonUtils::IsSeasonOn(CurrentSeason()); }
  // Inside the weekly window this is its full length: Friday 18:00 to Sunday 20:00 gives 50 hours.
  TimeSpan GetSeasonDuration() const override { return season ? NextEnd() - PrevStart() : TimeSpan(); }
  const app::Season* CurrentSeason() const override { return season ? &*season : nullptr; }
  const LeaguesAndEntitiesList& LeaguesAndEntities() const override { return leagues; }
  DateTime NextEnd() const override { return Border(app::SeasonUtils::Border::NextEnd); }
  DateTime NextStart() const override { return Border(app::SeasonUtils::Border::NextStart); }
  DateTime PrevStart() const override { return Border(app::SeasonUtils::Border::PrevStart); }
  bool HasSeasonData() const override { return season.has_value(); }
  DateTime Border(app::SeasonUtils::Border border) const {
    return app::SeasonUtils::GetSeasonBorder(CurrentSeason(), border);
  }
  // The server's reply: Friday 18:00 to Sunday 20:00.
  void Arrive() {
    // The season is stored before the event is raised, because the model reads it back through
    // this object while handling the event. A repeated call brings the same weekly season, so the
    // device clock alone decides whether it is open.
    app::Season weekly;
    weekly.StartDay = core::DayOfWeek::Friday;
    weekly.StartTime = TimeSpan::FromHours(18);
    weekly.EndDay = core::DayOfWeek::Sunday;
    weekly.EndTime = TimeSpan::FromHours(20);
    season = weekly;
    seasonDataReceived_.Raise();
  }
};

// Has no trade logic: a test raises the bought event itself, and the model hears it as it would a
// real purchase.
struct FakeTrade final : shops::ITradeModel {
  TradeEvent bought, sold;
  TradeEvent& ItemBought() override { return bought; }
  TradeEvent& ItemSold() override { return sold; }
};

// Holds a model with its collaborators and three notions of time: the device clock for the season
// window, the game clock for expiries, and the engine's own time for timers. A test picks which of
// them move, and the difference between SetNow and Pass matters in most cases below.
class SeasonConsumablesModelTest : public ::testing::Test {
 protected:
  // Sunday, the end of the window that contains the starting moment, Saturday 22 June at noon, 32
  // hours earlier.
  static DateTime WindowEnd() { return Utc(2024, 6, 23, 20); }

  SeasonConsumablesModelTest() {
    // Pass sends frames of up to 3600 seconds. The maximum delta has to be at least that or the
    // engine would cut the frame short, and the fixed step of an hour keeps such a frame to a
    // single fixed step.
    engine.SetMaximumDeltaTime(24.f * 3600.f);
    engine.SetFixedDeltaTime(3600.f);
    SetNow(Utc(2024, 6, 22, 12));
  }
  // The device clock (the season window) and the game clock at one moment.
  void SetNow(DateTime now) {
    // Only the clocks jump here. No frame runs, so timers already armed neither count down nor
    // fire.
    device.Set(now);
    clock->Set(now);
  }
  // Both clocks and the engine's own time move on together.
  void Pass(TimeSpan span) {
    // Both clocks reach the final moment before the first frame, so a timer that fires on the way
    // already reads the end time. A span of 2.5 hours becomes frames of 1, 1 and 0.5 hours.
    device.Advance(span);
    clock->Advance(span);
    // A frame advances at most the engine's maximum delta: hours one frame each.
    for (double hours = span.TotalSeconds() / 3600.0; hours > 0.0; hours -= 1.0)
      engine.Step(static_cast<float>(std::min(hours, 1.0) * 3600.0));
  }
  SeasonConsumablesModel& Create() {
    // The collaborators must be set before OnInjected, which subscribes and synchronises with a
    // season already known. The change counter is attached afterwards, so changes made during that
    // start are not counted.
    model = std::make_shared<SeasonConsumablesModel>();
    model->SaveController = save;
    model->SeasonConsumablesDb = db;
    model->TradeModel = trade;
    model->SeasonsManager = seasons;
    model->TimeProvider = clock;
    model->OnInjected();
    model->ConsumableChanged() += [this] { ++changes; };
    return *model;
  }
  void Buy(const std::string& id, CurrencyType currency) { trade->bought.Raise(id, 1, 10, currency); }
  std::optional<DateTime> Expiry(Kind kind) { return model->GetExpireTime(kind); }
  // A reference to the saved map itself, so a test can fill it before Create as if an earlier run
  // had stored it.
  auto& Held() { return save->state.SeasonConsumablesState; }

  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::LogCapture log;
  core::ScopedDeviceClock device{Utc(2024, 6, 22, 12), TimeSpan()};
  std::shared_ptr<app::testing::SteppedClock> clock = std::make_shared<app::testing::SteppedClock>(Utc(2024, 6, 22, 12));
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  // Members are built in the order they are declared, so this root has to stand above db, whose
  // load depends on it.
  engine::ScopedResourceRoot resources{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  std::shared_ptr<SeasonConsumablesDb> db = app::DefinitionAsset::Load<SeasonConsumablesDb>("Definitions/SeasonConsumablesDB");
  std::shared_ptr<FakeTrade> trade = std::make_shared<FakeTrade>();
  std::shared_ptr<WeeklySeason> seasons = std::make_shared<WeeklySeason>();
  // Null until Create, so Buy may run without it but Expiry may not.
  std::shared_ptr<SeasonConsumablesModel> model;
  int changes = 0;
};

// A soft purchase lasts 24 hours or until the window ends, whichever comes first; a hard one lasts
// to the window's end. Bought on Saturday at 14:00, soft bait ends on Sunday at 14:00, 6 hours
// before the end. Bought on Sunday at 18:00, it would reach Monday and is cut to 20:00.
TEST_F(SeasonConsumablesModelTest, APurchaseExpiresByItsCurrencyAndTheSeasonWindow) {
  ASSERT_TRUE(db);
  seasons->Arrive();
  Create();
  struct Case {
    const char* label;
    DateTime boughtAt;
    const char* id;
    CurrencyType currency;
    DateTime expiry;
  };
  const Case cases[] = {
      {"soft bait 2 h before the end: cut at the end", WindowEnd() - TimeSpan::FromHours(2), "Bait",
       CurrencyType::Soft, WindowEnd()},
      {"soft bait 30 h before the end: its 24 hours", WindowEnd() - TimeSpan::FromHours(30), "Bait",
       CurrencyType::Soft, WindowEnd() - TimeSpan::FromHours(6)},
      {"soft bait exactly 24 h before the end: the end", WindowEnd() - TimeSpan::FromHours(24), "Bait",
       CurrencyType::Soft, WindowEnd()},
      {"hard tripod: the window's end whatever its hours", Utc(2024, 6, 21, 19), "Tripod", CurrencyType::Hard,
       WindowEnd()},
  };
  for (const Case& c : cases) {
    SetNow(c.boughtAt);
    // Clears the map behind the model's back. Timers from the previous case may still be armed,
    // but no frame runs in this loop, so none can fire into the next case.
    Held().clear();
    changes = 0;
    Buy(c.id, c.currency);
    const Kind kind = db->GetById(c.id)->Type;
    EXPECT_EQ(Expiry(kind), c.expiry) << c.label;
    EXPECT_EQ(model->GetConsumableCurrency(kind), c.currency) << c.label;
    EXPECT_TRUE(model->IsTimed(kind)) << c.label;
    EXPECT_EQ(changes, 1) << c.label;
  }
  // Something else bought: nothing changes.
  Buy("battery_small", CurrencyType::Soft);
  // Ids are matched by exact case, so "bait" is not the consumable "Bait". The one entry and the
  // one change counted below are still those of the last case, the tripod.
  Buy("bait", CurrencyType::Soft);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Held().size(), 1u);
}

// The first bait, bought on Saturday at 14:00, would end on Sunday at 14:00. Two hours later the
// hard purchase moves the end to Sunday 20:00. After 23 more hours it is 15:00, past the first
// expiry, and the bait is still held; 6 hours on, at 21:00, it is gone.
TEST_F(SeasonConsumablesModelTest, TheTimerRemovesTheKindAtExpiryAndABuyAgainReplacesCurrencyAndExpiry) {
  seasons->Arrive();
  Create();
  SetNow(WindowEnd() - TimeSpan::FromHours(30));
  Buy("Bait", CurrencyType::Soft);
  Pass(TimeSpan::FromHours(2));
  Buy("Bait", CurrencyType::Hard);
  EXPECT_EQ(model->GetConsumableCurrency(Kind::Bait), CurrencyType::Hard);
  EXPECT_EQ(Expiry(Kind::Bait), WindowEnd()) << "replaced, not added to";
  changes = 0;
  Pass(TimeSpan::FromHours(23));
  EXPECT_TRUE(model->HasConsumable(Kind::Bait)) << "the first purchase's timer was killed";
  EXPECT_EQ(changes, 0);
  Pass(TimeSpan::FromHours(6));
  EXPECT_FALSE(model->HasConsumable(Kind::Bait));
  EXPECT_FALSE(model->IsTimed(Kind::Bait));
  EXPECT_EQ(changes, 1);
}

// The clocks jump to Monday, outside the window, without a frame, so both timers are still armed
// when the reply comes. Removing two kinds raises one change, not two. The three days that follow
// exceed both the bait's 24 hours and the tripod's 32, so a timer left behind would show itself.
TEST_F(SeasonConsumablesModelTest, AClosedSeasonReplyEmptiesTheMapAndNoTimerFiresLater) {
  seasons->Arrive();
  Create();
  Buy("Tripod", CurrencyType::Hard);
  Buy("Bait", CurrencyType::Soft);
  SetNow(Utc(2024, 6, 24, 12));
  changes = 0;
  seasons->Arrive();
  EXPECT_TRUE(Held().empty());
  EXPECT_FALSE(model->IsTimed(Kind::Tripod));
  EXPECT_FALSE(model->IsTimed(Kind::Bait));
  EXPECT_EQ(changes, 1);
  Pass(TimeSpan::FromDays(3));
  EXPECT_EQ(changes, 1) << "no stray change from a timer left armed";
}

// Both stored expiries lie in the previous window, a week back. The soft one is taken literally
// and removed, while a hard kind is timed to the end of the window now open, Sunday 30 June at
// 20:00. That is 32 hours away, so it survives 31 hours and is gone after 33.
TEST_F(SeasonConsumablesModelTest, AfterARestartInALaterWindowAPassedSoftKindGoesAndAHardKindStays) {
  auto stored = [](CurrencyType currency, DateTime expiry) {
    auto state = std::make_shared<SeasonConsumableState>();
    state->Currency = currency;
    state->ExpireTime = expiry;
    return state;
  };
  Held()[Kind::Bait] = stored(CurrencyType::Soft, Utc(2024, 6, 22, 10));
  Held()[Kind::Tripod] = stored(CurrencyType::Hard, Utc(2024, 6, 23, 20));
  SetNow(Utc(2024, 6, 29, 12));  // the next Saturday
  Create();
  EXPECT_TRUE(model->HasConsumable(Kind::Bait)) << "no season yet: the stored kinds wait";
  // Held but with no season known, so the chance is 0: holding a kind is not enough for it to have
  // an effect.
  EXPECT_EQ(model->GetConsumableIntChance(Kind::Bait), 0);
  seasons->Arrive();
  EXPECT_FALSE(model->HasConsumable(Kind::Bait)) << "removed right after the season reply";
  EXPECT_TRUE(model->HasConsumable(Kind::Tripod));
  EXPECT_EQ(Expiry(Kind::Tripod), Utc(2024, 6, 23, 20)) << "the stored expiry is not rewritten";
  Pass(TimeSpan::FromHours(31));
  EXPECT_TRUE(model->HasConsumable(Kind::Tripod));
  Pass(TimeSpan::FromHours(2));
  EXPECT_FALSE(model->HasConsumable(Kind::Tripod)) << "until the current window ends";
}

// The event is raised before the model exists, so it cannot hear it. OnInjected has to notice the
// known season by itself and arm the timer.
TEST_F(SeasonConsumablesModelTest, AModelMadeAfterTheSeasonReplySynchronisesAtOnce) {
  seasons->Arrive();
  auto state = std::make_shared<SeasonConsumableState>();
  state->Currency = CurrencyType::Hard;
  state->ExpireTime = WindowEnd();
  Held()[Kind::Lens] = state;
  Create();
  EXPECT_TRUE(model->IsTimed(Kind::Lens));
  EXPECT_EQ(model->GetConsumableParameter(Kind::Lens), 2);
}

TEST_F(SeasonConsumablesModelTest, AnExpiryThatPassesWhileTheEngineIsPausedIsRemovedAtTheResume) {
  seasons->Arrive();
  Create();
  SetNow(WindowEnd() - TimeSpan::FromHours(30));
  Buy("Bait", CurrencyType::Soft);
  // In the background: the game clock goes on, the engine's timers stand still.
  device.Advance(TimeSpan::FromHours(25));
  // Bait bought on Saturday at 14:00 ends on Sunday at 14:00, and the clocks now read 15:00. With
  // no frame its timer cannot have fired, so only the check at the resume can remove it.
  clock->Advance(TimeSpan::FromHours(25));
  EXPECT_TRUE(model->HasConsumable(Kind::Bait));
  model->OnApplicationResumed();
  EXPECT_FALSE(model->HasConsumable(Kind::Bait));
}

// Without a season there is no window end, so a hard purchase stores the maximum date, too far off
// for a timer. The later reply times it by the real window end, yet leaves the stored date alone,
// so the expiry read from the model and the moment of removal differ here.
TEST_F(SeasonConsumablesModelTest, AHardKindBoughtWithNoSeasonKnownIsHeldButNotTimed) {
  Create();
  Buy("Tripod", CurrencyType::Hard);
  EXPECT_TRUE(model->HasConsumable(Kind::Tripod));
  EXPECT_FALSE(model->IsTimed(Kind::Tripod));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SeasonConsumablesModel] Expiry Tripod out of range; not timed"));
  seasons->Arrive();
  EXPECT_TRUE(model->IsTimed(Kind::Tripod)) << "the season reply decides";
  EXPECT_EQ(Expiry(Kind::Tripod), DateTime::MaxValue()) << "the stored expiry is not rewritten";
}

// Asking for the currency or expiry of a kind not held logs an error and gives nullopt. The chance
// is 0 and the parameter nullopt whenever the kind is not held or the season is not open.
TEST_F(SeasonConsumablesModelTest, TheCollectingQuestionsAnswerOnlyForAHeldKindInAnOpenSeason) {
  Create();
  EXPECT_EQ(model->GetConsumableCurrency(Kind::Bait), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "***** [SeasonConsumablesModel] : Season consumable with type Bait doesn't "
                                            "exist. Can't get its' current currency."));
  EXPECT_EQ(model->GetExpireTime(Kind::Lens), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "***** [SeasonConsumablesModel] : Season consumable with type Lens doesn't "
                                            "exist. Can't get its' current expireTime."));
  EXPECT_EQ(model->GetConsumableIntChance(Kind::Bait), 0);
  EXPECT_EQ(model->GetConsumableParameter(Kind::Lens), std::nullopt);

  seasons->Arrive();
  Buy("Bait", CurrencyType::Soft);
  Buy("Lens", CurrencyType::Soft);
  EXPECT_EQ(model->GetConsumableIntChance(Kind::Bait), 15) << "0.155 in float";
  EXPECT_EQ(model->GetConsumableIntChance(Kind::Tripod), 0) << "not held";
  EXPECT_EQ(model->GetConsumableParameter(Kind::Lens), 2);
  EXPECT_EQ(model->IsSeasonConsumable("Tripod"), db->GetByType(Kind::Tripod));
  EXPECT_EQ(model->IsSeasonConsumable("tripod"), nullptr) << "exact ids";
  // 0.29 is 29 in float and 28 in double.
  db->SeasonConsumables[0].Chance = 0.29f;
  // The percentage is cut, not rounded: 0.155 gives 15. The product has to stay in float, where
  // 0.29f times 100 is 29; widened to double it is about 28.999999 and would be cut to 28.
  EXPECT_EQ(model->GetConsumableIntChance(Kind::Bait), 29);
  // Only the device clock moves, so the kinds are still held and their timers have not run. The
  // empty answers come from the closed window alone.
  device.Set(Utc(2024, 6, 24, 12));
  EXPECT_EQ(model->GetConsumableIntChance(Kind::Bait), 0) << "the window closed";
  EXPECT_EQ(model->GetConsumableParameter(Kind::Lens), std::nullopt);
}

TEST_F(SeasonConsumablesModelTest, DisposeEndsEveryTimerAndTheSubscriptions) {
  seasons->Arrive();
  Create();
  Buy("Bait", CurrencyType::Soft);
  model->Dispose();
  EXPECT_FALSE(model->IsTimed(Kind::Bait));
  // Reset after Dispose, so that only changes from later events count. The purchase, the season
  // reply and two days of frames, longer than the bait's 24 hours, are then tried in turn.
  changes = 0;
  Buy("Tripod", CurrencyType::Hard);
  EXPECT_EQ(changes, 0) << "a purchase";
  seasons->Arrive();
  EXPECT_EQ(changes, 0) << "a season reply";
  Pass(TimeSpan::FromDays(2));
  EXPECT_EQ(changes, 0) << "the timers";
}

}  // namespace
}  // namespace progress
