// Deeds of the whole game reaching the achievement chains through the gate: the phone's achievements button,
// the kinds of the deed table, the counters, and the league check of a season reward.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/progress/achievements/achievements_fixture.h"

namespace progress::testing {
namespace {

using collecting::CollectableType;
using engine::LogLevel;

// Each test here fills in the definitions, calls Start, lets deeds happen, then reads the counters
// kept in State(). Definitions, and any saved progress a test needs, go in ahead of Start.
class AchievementDeedsTest : public ::testing::Test, public AchievementsFixture {
 protected:
  // Every kind with one stage too large to complete, so that no stage completion counts along.
  void DefineEveryKind() {
    for (Kind kind : core::EnumValues<Kind>()) definitions->Achievements.push_back(Definition(kind, false, {1000}));
  }
  // Gives one "kind count" line per counter entry, in the order the state keeps them, so comparing
  // the list checks order as well as amounts. A kind that never counted has no line.
  std::vector<std::string> CountedKinds() {
    std::vector<std::string> kinds;
    for (const auto& [kind, count] : State().AchievementTotalCollected)
      kinds.push_back(core::EnumToString(kind) + " " + std::to_string(count));
    return kinds;
  }
};

// The same two deeds run with the gate closed and then open. Deeds done while it is closed are
// dropped, not saved up: 250 gold is spent twice, yet the counter ends at 250, not 500.
TEST_F(AchievementDeedsTest, DeedsCountOnlyOnceTheAchievementsButtonIsOn) {
  definitions->Achievements = {Definition(Kind::PhotoOfFamiliarAny, true, {10}),
                               Definition(Kind::PhotoOfFamiliarRare, true, {10}), Definition(Kind::SpendGold, false, {1000})};
  Start(false);
  Card(CollectableType::Familiar, 4);
  Spend(app::CurrencyType::Soft, 250);
  EXPECT_TRUE(State().AchievementTotalCollected.empty());

  // Switching the button on is enough to open the gate; Start is not called again.
  Controls().SetGuiControlState(ui::GuiControlID::AchievementsMobileButton, true);
  Card(CollectableType::Familiar, 4);
  Spend(app::CurrencyType::Soft, 250);
  // The counters' order is the order their first steps came in.
  EXPECT_EQ(CountedKinds(), (std::vector<std::string>{"PhotoOfFamiliarAny 1", "PhotoOfFamiliarRare 1", "SpendGold 250"}));
}

// Runs a table of deeds, each with the complete list of counters it should leave. An empty list
// means that the deed must count nothing.
TEST(AchievementSourcesTest, EverySourceCountsIntoItsKind) {
  struct Case {
    const char* deed;
    std::function<void(AchievementsFixture&)> happen;
    // The whole list is compared, so a deed that also steps a second, unexpected kind fails too.
    std::vector<std::string> counted;
  };
  // The star rows bracket the rare kinds: 3 stars step only the Any kind, 4 stars step both. The
  // bridge rows have names that could suggest two places, and still exactly one upgrade kind
  // counts.
  const std::vector<Case> cases = {
      {"familiar, 3 stars", [](auto& t) { t.Card(CollectableType::Familiar, 3); }, {"PhotoOfFamiliarAny 1"}},
      {"plant, 4 stars", [](auto& t) { t.Card(CollectableType::Plant, 4); }, {"CollectPlantAny 1", "CollectPlantRare 1"}},
      {"plant, 2 stars", [](auto& t) { t.Card(CollectableType::Plant, 2); }, {"CollectPlantAny 1"}},
      {"spell", [](auto& t) { t.spells->cast.Raise(collecting::SpellType::Teleport); }, {"UseMagic 1"}},
      {"park bridge", [](auto& t) { t.upgrades->LocationUpgradeComplete().Raise(LocationUpgradeID::UP_Park_BridgeToCity); },
       {"UpgradeCity 1"}},
      {"hub bridge", [](auto& t) { t.upgrades->LocationUpgradeComplete().Raise(LocationUpgradeID::Up_Forest_HubBridge); },
       {"UpgradeForest 1"}},
      {"attic tree", [](auto& t) { t.upgrades->LocationUpgradeComplete().Raise(LocationUpgradeID::UP_Attic_ChristmasTree); },
       {"UpgradeAttic 1"}},
      {"park scene", [](auto& t) { t.upgrades->LocationUpgradeComplete().Raise(LocationUpgradeID::UP_Park_Scene); },
       {"UpgradePark 1"}},
      {"no place", [](auto& t) { t.upgrades->LocationUpgradeComplete().Raise(LocationUpgradeID::Nothing); }, {}},
      {"unlock", [](auto& t) { t.unlocks->UnlockComplete().Raise(app::UnlockID::UL_Forest); }, {"DoUnlock 1"}},
      {"season quest", [](auto& t) { t.seasonQuests->QuestComplete.Raise(); }, {"HelpCitizens 1"}},
      {"crystals", [](auto& t) { t.Spend(app::CurrencyType::Hard, 30); }, {"SpendCrystals 30"}},
      {"clothes", [](auto& t) { t.wardrobe->OnClothesBought().Raise("dress"); }, {"GetUniqueClothes 1"}},
      {"battery", [](auto& t) { t.chargeTools->BatteryUsed.Raise(); }, {"BatteryUsed 1"}},
      {"camera", [](auto& t) { t.chargeTools->ChargableItemBought.Raise("Camera1Soft"); }, {"BuyNewCamera 1"}},
      {"shovel", [](auto& t) { t.chargeTools->ChargableItemBought.Raise("Tool0Hard"); }, {"BuyNewTool 1"}},
      {"battery bought", [](auto& t) { t.chargeTools->ChargableItemBought.Raise("battery_small"); }, {}},
      {"capacity", [](auto& t) { t.items->IncreaseSuccess().Raise(24); }, {"IncreaseInventory 1"}},
      {"new frame", [](auto& t) { t.attic->OnItemRecieved().Raise("frame_oak"); }, {"GetUniqueFrame 1"}},
      {"new vase", [](auto& t) { t.attic->OnItemRecieved().Raise("vase_blue"); }, {"GetUniqueVase 1"}},
      {"frame held",
       [](auto& t) {
         // The frame is put into storage before it is reported as received, so it is no longer
         // new. Without this line the case would equal "new frame" and count 1.
         t.attic->Store("frame_oak");
         t.attic->OnItemRecieved().Raise("frame_oak");
       },
       {}},
      {"consumable", [](auto& t) { t.attic->OnItemRecieved().Raise("Bait"); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deed);
    // A fresh fixture for each case keeps the counters of one deed out of the next one's list.
    AchievementsFixture fixture;
    for (Kind kind : core::EnumValues<Kind>())
      fixture.definitions->Achievements.push_back(Definition(kind, false, {1000}));
    // Start stands between the definitions and the deed: the chains come from the definitions, and
    // the deed needs live chains to count.
    fixture.Start();
    c.happen(fixture);
    std::vector<std::string> counted;
    for (const auto& [kind, count] : fixture.State().AchievementTotalCollected)
      counted.push_back(core::EnumToString(kind) + " " + std::to_string(count));
    // A mismatch does not stop the loop, so the remaining deeds are still checked; the trace above
    // names the one that failed.
    EXPECT_EQ(counted, c.counted);
  }
}

// With a chain defined for every kind, the empty counters must come from the item being turned
// away and not from a kind that has no chain.
TEST_F(AchievementDeedsTest, AnAtticItemThatIsNoDecorationIsReportedAndCountsNothing) {
  DefineEveryKind();
  Start();
  attic->OnItemRecieved().Raise("bonus_coins");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "The type is not dicorable. Achievement can't be count"));
  EXPECT_TRUE(State().AchievementTotalCollected.empty());
}

// Covers two ways to have no live chain: SpendGold has used up its stages, and the familiar kinds
// have no definition. Neither deed may leave a counter entry, not even a zero one.
TEST_F(AchievementDeedsTest, AKindWithoutALiveChainCountsNothing) {
  definitions->Achievements = {Definition(Kind::SpendGold, false, {5})};
  // Stage indexes start at 0, so index 1 in a chain of one stage means that its last stage is
  // already claimed.
  State().AchievementCurrentStages.insert_or_assign(Kind::SpendGold, 1);
  Start();
  Spend(app::CurrencyType::Soft, 100);
  Card(CollectableType::Familiar, 1);
  EXPECT_TRUE(State().AchievementTotalCollected.empty());
}

// The same numbers go to both kinds. GetPlayingFriends takes each as a new total and keeps the
// largest, so it reads 5, 5, 7; UseMagic takes each as an increment and reads 5, 8, 15.
TEST_F(AchievementDeedsTest, PlayingFriendsKeepTheLargestTotalWhileOtherKindsAddUp) {
  definitions->Achievements = {Definition(Kind::GetPlayingFriends, false, {100}), Definition(Kind::UseMagic, false, {100})};
  Start();
  for (std::int32_t total : {5, 3, 7}) {
    Mediator().OnStepDone(Kind::GetPlayingFriends, total);
    Mediator().OnStepDone(Kind::UseMagic, total);
  }
  EXPECT_EQ(Counter(Kind::GetPlayingFriends), 7);
  EXPECT_EQ(Counter(Kind::UseMagic), 15);
}

// The chains feed each other: one photo reaches the target of 1, that completion steps
// CompleteAchievement to 1, and this finishes a stage as well. If that second completion counted
// too, the chain would go on feeding itself.
TEST_F(AchievementDeedsTest, ACompletedStageLightsTheNoticeAndCountsOnceForCompleteAchievement) {
  definitions->Achievements = {Definition(Kind::PhotoOfFamiliarAny, true, {1, 5}),
                               Definition(Kind::CompleteAchievement, true, {1, 5})};
  Start();
  EXPECT_FALSE(Notice());
  Card(CollectableType::Familiar, 1);
  // Completing the stage lights the notice by itself; nothing has been claimed and the window has
  // not been opened.
  EXPECT_TRUE(Notice());
  // The kind-0 stage counted one CompleteAchievement step, which completed that chain's own stage: no more.
  EXPECT_EQ(Counter(Kind::CompleteAchievement), 1);
  EXPECT_TRUE(Chain(Kind::CompleteAchievement)->CurrentStage()->isComplete);
}

// "First" is the order in which places are tried, not their position in the name:
// UP_Park_BridgeToCity has Park ahead of City and still gives UpgradeCity. Trying Park earlier
// would move such upgrades to another chain.
TEST_F(AchievementDeedsTest, UpgradesCountByTheFirstPlaceTheirNameHolds) {
  struct Case {
    LocationUpgradeID id;
    // Empty when the name holds no known place, as with Nothing.
    std::optional<Kind> kind;
  };
  for (const Case& c : {Case{LocationUpgradeID::UP_Park_BridgeToCity, Kind::UpgradeCity},
                        Case{LocationUpgradeID::Up_Forest_HubBridge, Kind::UpgradeForest},
                        Case{LocationUpgradeID::UP_Attic_Attic, Kind::UpgradeAttic},
                        Case{LocationUpgradeID::UP_City_Cafe, Kind::UpgradeCity},
                        Case{LocationUpgradeID::UP_Park_Fair, Kind::UpgradePark},
                        Case{LocationUpgradeID::UP_Forest_Lake, Kind::UpgradeForest},
                        Case{LocationUpgradeID::Nothing, std::nullopt}})
    EXPECT_EQ(AchievementMediator::UpgradeKind(c.id), c.kind) << core::EnumToString(c.id);
}

// The second constructor argument leaves the magic and season sources unbuilt. Start has to carry
// on past them, so the battery source still counts.
TEST(AchievementSourcesTest, ASourceNotBuiltYetIsReportedOnceAndTheOthersCount) {
  AchievementsFixture fixture(true, false);
  fixture.definitions->Achievements = {Definition(Kind::UseMagic, false, {5}), Definition(Kind::BatteryUsed, false, {5})};
  fixture.Start();
  fixture.chargeTools->BatteryUsed.Raise();
  EXPECT_EQ(fixture.Counter(Kind::BatteryUsed), 1);
  std::vector<std::string> reported;
  // Only lines that begin with the tag are kept, because a search from position 0 can match
  // nowhere else. Other info messages therefore cannot upset the exact comparison below.
  for (const std::string& line : fixture.log.Messages(LogLevel::Info))
    if (line.rfind("[Achievements]", 0) == 0) reported.push_back(line);
  EXPECT_EQ(reported, (std::vector<std::string>{
                          "[Achievements] MagicMediator is not built yet: UseMagic counts nothing",
                          "[Achievements] SeasonsManager is not built yet: the season reward counts nothing"}));
}

// A season reward counts CompleteSeason, then one CompleteLeague per league border newly passed, whatever
// order the server lists the leagues in.
class LeagueAchievementsTest : public ::testing::TestWithParam<std::vector<std::int32_t>> {
 protected:
  // The targets of 100 are out of reach, so no stage completes. Start is left to each test, since
  // one of them needs the gate closed.
  void SetUp() override {
    t.definitions->Achievements = {Definition(Kind::CompleteSeason, false, {100}),
                                   Definition(Kind::CompleteLeague, false, {100})};
    for (std::int32_t border : GetParam()) t.seasons->AddLeague(border);
  }
  // An empty optional is a season reward that carries no league border.
  void Reward(std::optional<std::int32_t> border) { t.seasons->rewardReceived.Raise(border); }
  std::int32_t Recorded() { return t.State().HighestLeagueBorder; }

  AchievementsFixture t;
};

// The leagues have borders 0, 15 and 30. Reward 15 counts one league, as border 0 never counts as
// newly passed; reward 30 then adds only the league at 30, because 15 is already recorded.
TEST_P(LeagueAchievementsTest, EachLeagueNewlyPassedCountsOnceAndTheBorderOnlyRises) {
  t.Start();
  Reward(15);
  EXPECT_EQ(t.Counter(Kind::CompleteSeason), 1);
  EXPECT_EQ(t.Counter(Kind::CompleteLeague), 1);
  EXPECT_EQ(Recorded(), 15);
  Reward(30);
  EXPECT_EQ(t.Counter(Kind::CompleteLeague), 2);
  EXPECT_EQ(Recorded(), 30);
  // A lower border and a missing one still count as finished seasons, which makes 4 in all, but
  // they pass no league and must not pull the record down from 30.
  Reward(15);
  Reward(std::nullopt);
  EXPECT_EQ(t.Counter(Kind::CompleteSeason), 4);
  EXPECT_EQ(t.Counter(Kind::CompleteLeague), 2);
  EXPECT_EQ(Recorded(), 30);
}

// A jump from nothing to 30 passes the leagues at 15 and 30 together, giving the same count of 2
// as climbing in two steps.
TEST_P(LeagueAchievementsTest, AHighBorderAtOncePassesEveryLeagueBelowIt) {
  t.Start();
  Reward(30);
  EXPECT_EQ(t.Counter(Kind::CompleteLeague), 2);
  EXPECT_EQ(Recorded(), 30);
}

// The border is saved apart from the counters and does not wait for the gate, although neither the
// season nor the league is counted.
TEST_P(LeagueAchievementsTest, WithTheGateClosedTheBorderIsStillRecorded) {
  t.Start(false);
  Reward(15);
  EXPECT_TRUE(t.State().AchievementTotalCollected.empty());
  EXPECT_EQ(Recorded(), 15);
}

// Every test of the suite runs once for each order of the same three borders, so a league check
// that relied on a sorted list would fail at least one run.
INSTANTIATE_TEST_SUITE_P(ServerOrders, LeagueAchievementsTest,
                         ::testing::Values(std::vector<std::int32_t>{30, 15, 0}, std::vector<std::int32_t>{0, 30, 15},
                                           std::vector<std::int32_t>{15, 0, 30}));

}  // namespace
}  // namespace progress::testing
