// The season from the fake game server: the requests and their order, the weekly window on the device clock,
// the leagues replaced by each reply, the league reward saved before its confirm, malformed replies, and
// what happens with no server at all.

#include "progress/seasons_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/progress/season_fixture.h"

namespace progress {
namespace {

using app::PackageType;
using engine::LogLevel;
using testing::ReplyFixture;
using Types = std::vector<PackageType>;

// Wraps data as a successful reply, to be handed straight to a Parse method without a request or a
// frame.
app::Package Reply(std::vector<app::Json> data) {
  app::Package reply;
  reply.PackageType = PackageType::Success;
  reply.Data = std::move(data);
  return reply;
}

// Runs the manager against the fake server client. Tests either let frames carry requests and
// replies, or call the Parse methods directly when only the handling of one reply matters.
class SeasonsManagerTest : public ::testing::Test, protected testing::SeasonsFixture {
 protected:
  void SetUp() override {
    const auto piece = &RewardPopupFixture::ClothesPiece;
    // The container already holds this same clothes object, so filling it here reaches its users.
    // The set pairs a costume with a hat, both of which need their own records.
    clothes->ClothesDatas = {piece("Ebrith_Costume_Gold", attic::ClothesType::Costume),
                             piece("Tirelle_Costume_Gold", attic::ClothesType::Costume),
                             piece("Tirelle_Hat_Gold", attic::ClothesType::Hat)};
    clothes->ClothingSets = {{"Tirelle_Gold_Set", world::CharacterType{}, "Tirelle_Costume_Gold", "Tirelle_Hat_Gold"}};
    StartInterface();
  }
  // Online with the fixture season, started and answered.
  void StartWithSeason() {
    // Replies are scripted before the connection so that the first request finds them. The three
    // frames send the season request, deliver its reply and ask for the leagues, then deliver the
    // leagues.
    ScriptSeason();
    tasks->SetConnected(true);
    CreateSeasons();
    Frame(3);
  }
  // Counts only grants heard since CountRewards, which needs a created manager to subscribe to.
  std::size_t Granted() const { return rewards_.size(); }
  void CountRewards() {
    seasons->RewardReceived() += [this](std::optional<std::int32_t> border) { rewards_.push_back(border); };
  }
  // One entry per grant with the border the reply carried, or nullopt where it had none.
  std::vector<std::optional<std::int32_t>> rewards_;
};

// Every border answers the maximum date and the duration is zero while no season is known. The
// three hours cover several reward periods, yet each request kind is logged once rather than at
// each tick.
TEST_F(SeasonsManagerTest, OfflineTheSeasonIsUnknownAndEachRequestKindIsSkippedWithOneLine) {
  CreateSeasons();
  Frame();
  EXPECT_FALSE(seasons->IsSeasonOpen());
  EXPECT_FALSE(seasons->HasSeasonData());
  EXPECT_EQ(seasons->CurrentSeason(), nullptr);
  EXPECT_EQ(seasons->NextEnd(), core::DateTime::MaxValue());
  EXPECT_EQ(seasons->NextStart(), core::DateTime::MaxValue());
  EXPECT_EQ(seasons->PrevStart(), core::DateTime::MaxValue());
  EXPECT_EQ(seasons->GetSeasonDuration(), core::TimeSpan());
  EXPECT_TRUE(seasons->IsRewardTimerRunning()) << "the interval starts whatever the connection";
  Minutes(60 * 3);
  EXPECT_TRUE(tasks->requests.empty());
  EXPECT_EQ(Logged(LogLevel::Info, "[SeasonsManager] Offline: SeasonData waits for the server"), 1u);
  EXPECT_EQ(Logged(LogLevel::Info, "[SeasonsManager] Offline: RewardRequest waits for the server"), 1u);
  EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "No connection to server"));

  // The connection comes: the season is asked for at once, then the leagues after its reply.
  ScriptSeason();
  tasks->SetConnected(true);
  EXPECT_TRUE(tasks->requests.empty()) << "the connection's authorization goes first";
  Frame();
  // Only the season is asked for on connecting. The reward requests skipped while offline are not
  // made up for; the next one waits for its tick.
  EXPECT_EQ(tasks->Types(), (Types{PackageType::SeasonData}));
  Frame(2);
  EXPECT_EQ(tasks->Types(), (Types{PackageType::SeasonData, PackageType::LeaguesData}));
  EXPECT_TRUE(seasons->IsSeasonOpen());
}

TEST_F(SeasonsManagerTest, TheSeasonReplyOpensTheWeeklyWindowOnTheDeviceClockAndAsksForTheLeagues) {
  ScriptSeason();
  tasks->SetConnected(true);
  CreateSeasons();
  // Neither 0 nor 3, so the check below cannot pass unless the listener really ran and stored a
  // size.
  std::size_t leaguesAtRaise = 99;
  int raised = 0;
  seasons->SeasonDataReceived() += [&] {
    ++raised;
    leaguesAtRaise = seasons->LeaguesAndEntities().size();
  };
  Frame();
  EXPECT_EQ(tasks->Types(), (Types{PackageType::SeasonData}));
  // One frame sends a request and the next delivers its reply. The season's reply triggers the
  // leagues request in the same frame, after which a further frame brings the leagues.
  Frame();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(leaguesAtRaise, 0u) << "the listeners run before the leagues arrive";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "***** [SeasonsManager] : Season start at Friday, 18:00:00 and will end "
                                              "at Sunday, 20:00:00"));
  EXPECT_EQ(tasks->Types(), (Types{PackageType::SeasonData, PackageType::LeaguesData}));
  Frame();
  ASSERT_EQ(seasons->LeaguesAndEntities().size(), 3u);
  const std::vector<std::string> names{"Gold", "Silver", "Bronze"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(seasons->LeaguesAndEntities()[i].first.Name, names[i]) << "kept in the reply's order";
    EXPECT_EQ(seasons->LeaguesAndEntities()[i].second.size(), 1u);
  }
  EXPECT_EQ(seasons->LeaguesAndEntities()[1].second[0].Name, "Ebrith_Costume_Gold");

  EXPECT_TRUE(seasons->IsSeasonOpen());
  EXPECT_TRUE(seasons->HasSeasonData());
  EXPECT_EQ(seasons->PrevStart(), app::testing::Utc(2024, 6, 21, 18));
  EXPECT_EQ(seasons->NextEnd(), app::testing::Utc(2024, 6, 23, 20));
  // Friday 18:00 to Sunday 20:00: 6 hours, then 24, then 20.
  EXPECT_EQ(seasons->GetSeasonDuration(), core::TimeSpan::FromHours(50));
  // Whether the season is open is worked out from the device clock at each question, not stored
  // with the reply, so moving the clock is enough to close it.
  device.Set(testing::SeasonMondayNoon());
  EXPECT_FALSE(seasons->IsSeasonOpen()) << "closed by itself, with no new reply";
  EXPECT_EQ(seasons->NextStart(), app::testing::Utc(2024, 6, 28, 18));
  // The borders themselves: closed at the start instant, open at the end instant.
  device.Set(app::testing::Utc(2024, 6, 28, 18));
  // The start is exclusive and the end inclusive, so code that compares against the borders must
  // not assume the usual half-open range.
  EXPECT_FALSE(seasons->IsSeasonOpen());
  device.Set(app::testing::Utc(2024, 6, 30, 20));
  EXPECT_TRUE(seasons->IsSeasonOpen());

  // A second season reply replaces the leagues instead of adding three more rows.
  seasons->RequestSeasons();
  Frame(3);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(seasons->LeaguesAndEntities().size(), 3u);
}

// The replies go straight to the parsers. Each bad one must log its error and leave the known
// state alone: no season and no event for the first table, the three leagues already loaded for
// the second.
TEST_F(SeasonsManagerTest, AMalformedSeasonOrLeaguesReplyChangesNothing) {
  struct Case {
    const char* label;
    std::vector<app::Json> data;
  };
  // Weekdays run from 0 for Sunday to 6, so 9 has no meaning. The time "1.02:00:00" reads as one
  // day and two hours, 26 hours, which is no time of day.
  const Case seasonsCases[] = {
      {"empty", {}},
      {"a weekday of 9", {R"({"StartDay":9,"StartTime":"18:00:00","EndDay":0,"EndTime":"20:00:00","EntryLimit":1})"}},
      {"a time beyond a day",
       {R"({"StartDay":5,"StartTime":"1.02:00:00","EndDay":0,"EndTime":"20:00:00","EntryLimit":1})"}},
      {"a negative entry limit",
       {R"({"StartDay":5,"StartTime":"18:00:00","EndDay":0,"EndTime":"20:00:00","EntryLimit":-1})"}},
      {"not a record", {"{broken"}},
  };
  tasks->SetConnected(true);
  CreateSeasons();
  Frame();
  int raised = 0;
  seasons->SeasonDataReceived() += [&] { ++raised; };
  for (const Case& c : seasonsCases) {
    // Cleared for each case, since an error left from the case before would satisfy the check.
    log.Clear();
    seasons->ParseSeasonInfo(Reply(c.data));
    EXPECT_EQ(seasons->CurrentSeason(), nullptr) << c.label;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[SeasonsManager] Malformed SeasonData reply: ")) << c.label;
  }
  EXPECT_EQ(raised, 0);

  const app::Package good = Reply(ReplyFixture("season.json", "LeaguesData"));
  // Loads three leagues first, so that a bad reply has something it could wrongly replace or
  // empty.
  seasons->ParseLeaguesInfo(good);
  // The data is a count followed by a league and its entity list for each. A count of 2 therefore
  // needs four more elements, and the third case gives three.
  const Case leaguesCases[] = {
      {"a count beyond 64", {65}},
      {"a negative count", {-1}},
      {"fewer elements than the count says", {2, good.Data[1], good.Data[2], good.Data[4]}},
      {"an unreadable entity list", {1, good.Data[1], "[{\"Name\":"}},
      {"a league reward in an unknown currency",
       {1, R"({"Name":"X","IsTop":false,"Border":1,"Reward":{"CurrencyReward":{"Key":5,"Value":1}}})", "[]"}},
  };
  for (const Case& c : leaguesCases) {
    log.Clear();
    seasons->ParseLeaguesInfo(Reply(c.data));
    EXPECT_EQ(seasons->LeaguesAndEntities().size(), 3u) << c.label << ": the leagues stay";
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[SeasonsManager] Malformed LeaguesData reply: ")) << c.label;
  }
}

// The order matters: were the confirm sent first and the save then lost, the server would count
// the reward as received while the player had nothing.
TEST_F(SeasonsManagerTest, ALeagueRewardIsGrantedSavedAndOnlyThenConfirmed) {
  StartWithSeason();
  CountRewards();
  // The hat is owned but the costume of the same set is not, and the set is still received, as one
  // entry.
  wardrobe->owned = {"Ebrith_Costume_Gold", "Tirelle_Hat_Gold"};
  tasks->Script(PackageType::RewardRequest, ReplyFixture("rewards.json", "full"));
  tasks->Script(PackageType::RewardConfirm, ReplyFixture("rewards.json", "confirm"));
  std::vector<std::size_t> requestsAtSave;
  // Notes how many confirms had gone out at the moment of each save. A single entry of 0 proves
  // one save, made before the confirm.
  save->OnSave([&] { requestsAtSave.push_back(tasks->CountOf(PackageType::RewardConfirm)); });
  // The wallet may not start empty, so the test compares the difference and not the balance.
  const std::int32_t soft = Wallet().GetCurrentCurrency(app::CurrencyType::Soft);

  Minutes(59);
  EXPECT_EQ(tasks->CountOf(PackageType::RewardRequest), 0u);
  // The period is 60 minutes, so nothing is asked at minute 59. The request leaves at minute 60
  // and its reply arrives with the next frame.
  Minutes(1);
  EXPECT_EQ(tasks->CountOf(PackageType::RewardRequest), 1u) << "one period after start";
  Frame();
  EXPECT_EQ(Mediator().ReceivedItem(),
            (testing::Rewards{{"Soft", 362}, {"Tirelle_Gold_Set", 1}, {"frame_champion", 1}}));
  EXPECT_TRUE(IsActive(kPopup));
  EXPECT_EQ(Wallet().GetCurrentCurrency(app::CurrencyType::Soft) - soft, 362);
  ASSERT_EQ(requestsAtSave.size(), 1u);
  EXPECT_EQ(requestsAtSave[0], 0u) << "saved before the confirm went out";
  EXPECT_EQ(tasks->CountOf(PackageType::RewardConfirm), 1u);
  EXPECT_EQ(rewards_, (std::vector<std::optional<std::int32_t>>{15}));
  // The confirm has been sent but not answered. It stays pending until the server's reply, which
  // the next frame delivers.
  EXPECT_TRUE(seasons->IsConfirmPending());
  Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "***** [SeasonsManager] : Reward receive confirmed."));
  EXPECT_FALSE(seasons->IsConfirmPending());
  EXPECT_EQ(Granted(), 1u) << "the confirm's reply grants nothing";
}

// The player keeps the reward even though the save failed, but the server is not told. The pending
// state then does two jobs: it blocks a second grant of the same reward, and it turns the next
// tick into another attempt to save and confirm.
TEST_F(SeasonsManagerTest, AFailedSaveHoldsTheConfirmUntilALaterSaveSucceedsWithoutASecondGrant) {
  StartWithSeason();
  CountRewards();
  tasks->Script(PackageType::RewardRequest, ReplyFixture("rewards.json", "full"));
  tasks->Script(PackageType::RewardConfirm, ReplyFixture("rewards.json", "confirm"));
  save->failSaves = true;
  Minutes(60);
  Frame();
  EXPECT_EQ(Granted(), 1u);
  EXPECT_EQ(tasks->CountOf(PackageType::RewardConfirm), 0u);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[SeasonsManager] The league reward could not be saved"));
  EXPECT_TRUE(seasons->IsConfirmPending());
  // The same reward sent again while its confirm waits is not granted twice.
  seasons->ParseRewardResponse(Reply(ReplyFixture("rewards.json", "full")));
  EXPECT_EQ(Granted(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SeasonsManager] A league reward waits for its confirm: not granted again"));

  save->failSaves = false;
  const int saves = save->saves;
  // This tick saves once more, succeeds and sends the confirm. The reward requests stay at 1,
  // because nothing new is asked for until the confirm is answered.
  Minutes(60);
  EXPECT_EQ(save->saves, saves + 1);
  EXPECT_EQ(tasks->CountOf(PackageType::RewardConfirm), 1u) << "the tick confirms instead of asking again";
  EXPECT_EQ(tasks->CountOf(PackageType::RewardRequest), 1u);
  Frame();
  EXPECT_FALSE(seasons->IsConfirmPending());
  EXPECT_EQ(Granted(), 1u);
  Minutes(60);
  EXPECT_EQ(tasks->CountOf(PackageType::RewardRequest), 2u) << "asked again once confirmed";
}

// A missing entity list or border still grants and confirms. A reply with no reward, a confirm or
// another kind of reply grants nothing, sends no confirm and leaves the wallet and popup alone.
TEST_F(SeasonsManagerTest, RewardRepliesWithoutEntitiesBorderOrRewardAndOfAnotherKind) {
  StartWithSeason();
  CountRewards();
  struct Case {
    const char* fixture;
    std::size_t grants;
    std::optional<std::int32_t> border;
    std::size_t confirms;
    const char* warning;
  };
  // A null warning means that the manager must log no warning at all for that reply, not merely
  // that the text goes unchecked.
  const Case cases[] = {
      {"noEntities", 1, 15, 1, nullptr},
      {"noBorder", 1, std::nullopt, 1, nullptr},
      {"noReward", 0, std::nullopt, 0, "***** [SeasonsManager] : You have no season reward to obtain."},
      {"confirm", 0, std::nullopt, 0, "***** [SeasonsManager] : Reward receive confirmed."},
      {"otherKind", 0, std::nullopt, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    rewards_.clear();
    tasks->requests.clear();
    log.Clear();
    // The popup may still be open from the case before, which would make the check that it is
    // active pass or fail for the wrong reason.
    Mediator().Hide();
    const std::int32_t soft = Wallet().GetCurrentCurrency(app::CurrencyType::Soft);
    seasons->ParseRewardResponse(Reply(ReplyFixture("rewards.json", c.fixture)));
    EXPECT_EQ(Granted(), c.grants);
    // No frame has run since the reply was parsed, so a granted reward is confirmed within that
    // same call.
    EXPECT_EQ(tasks->CountOf(PackageType::RewardConfirm), c.confirms);
    if (c.grants) {
      EXPECT_EQ(rewards_[0], c.border);
      EXPECT_TRUE(IsActive(kPopup));
      EXPECT_EQ(Wallet().GetCurrentCurrency(app::CurrencyType::Soft) - soft, 300) << "nothing owned: no compensation";
    } else {
      EXPECT_EQ(Wallet().GetCurrentCurrency(app::CurrencyType::Soft), soft);
      EXPECT_FALSE(IsActive(kPopup));
    }
    if (c.warning) EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    if (!c.warning) EXPECT_FALSE(log.ContainsSubstring(LogLevel::Warning, "[SeasonsManager]"));
    // The confirm's reply ends what is pending before the next case.
    seasons->ParseRewardResponse(Reply(ReplyFixture("rewards.json", "confirm")));
  }
}

// The unchanged balance and the absent grant show that a reply with a bad part is refused whole,
// with no half of it paid out. Sending no confirm leaves the reward unacknowledged on the server's
// side.
TEST_F(SeasonsManagerTest, EachMalformedRewardReplyLogsOneErrorAndGrantsNothing) {
  StartWithSeason();
  CountRewards();
  for (const char* name : {"short", "noKind", "badCurrency", "hugeAmount", "negativeCompensation", "unreadableReward",
                           "borderText", "tooManyEntities"}) {
    SCOPED_TRACE(name);
    log.Clear();
    // Drops the season and leagues requests made at the start, so that an empty list really means
    // this reply caused none.
    tasks->requests.clear();
    const std::int32_t soft = Wallet().GetCurrentCurrency(app::CurrencyType::Soft);
    seasons->ParseRewardResponse(Reply(ReplyFixture("rewards.json", std::string("malformed/") + name)));
    std::size_t errors = 0;
    // Looks for the prefix at position 0 of each line and counts, because one bad reply must give
    // exactly one such error and not one per bad field.
    for (const auto& line : log.Messages(LogLevel::Error))
      errors += line.rfind("[SeasonsManager] Malformed RewardRequest reply: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(errors, 1u);
    EXPECT_EQ(Granted(), 0u);
    EXPECT_EQ(Wallet().GetCurrentCurrency(app::CurrencyType::Soft), soft);
    EXPECT_TRUE(tasks->requests.empty()) << "no confirm";
  }
}

// A period of 0 would otherwise tick without pause, so the manager logs an error and starts no
// interval. The five one-minute frames would reveal one that did start.
TEST_F(SeasonsManagerTest, ARewardPeriodBelowOneMinuteIsAnErrorAndNoInterval) {
  *settings = *app::testing::PackagedSettings({{"_rewardRequestFrequencyMins", 0}});
  tasks->SetConnected(true);
  CreateSeasons();
  Frame();
  EXPECT_FALSE(seasons->IsRewardTimerRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[SeasonsManager] RewardRequestFrequencyMins is 0: no league reward is asked for"));
  Minutes(5);
  EXPECT_EQ(tasks->CountOf(PackageType::RewardRequest), 0u);
}

// The hourly tick also retries the season while none is known, but never with a request still
// waiting. Silence keeps the first request open, so the count stays at 1 after an hour; once it
// has ended, each failed attempt is followed by one more at the next tick.
TEST_F(SeasonsManagerTest, WhileNoSeasonIsKnownEachTickAsksAgainAndADestroyedManagerAsksNothing) {
  tasks->SetConnected(true);
  tasks->ScriptSilence(PackageType::SeasonData);
  CreateSeasons();
  Frame();
  EXPECT_EQ(tasks->CountOf(PackageType::SeasonData), 1u);
  Minutes(60);
  EXPECT_EQ(tasks->CountOf(PackageType::SeasonData), 1u) << "one season request at a time";
  tasks->ClearScripts();
  tasks->ScriptError(PackageType::SeasonData);
  seasons->ParseSeasonInfo(app::Package{});  // a malformed answer ends the waiting request
  Minutes(60);
  EXPECT_EQ(tasks->CountOf(PackageType::SeasonData), 2u);
  // Delivers the scripted error, which ends the second request. Still waiting, it would hold back
  // the third.
  Frame();
  Minutes(60);
  EXPECT_EQ(tasks->CountOf(PackageType::SeasonData), 3u) << "a failed request is asked again at the next tick";

  // Taken just before the node is destroyed, so a request by the manager from then on changes the
  // total. The two hours cover two periods, and the raw seasons pointer is not used again after
  // the destruction.
  const std::size_t before = tasks->requests.size();
  world.Destroy(seasons->GetNode());
  Frame();
  Minutes(120);
  tasks->SetConnected(false);
  tasks->SetConnected(true);
  EXPECT_EQ(tasks->requests.size(), before);
}

}  // namespace
}  // namespace progress
