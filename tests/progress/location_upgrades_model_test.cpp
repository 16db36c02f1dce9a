/*
 * Takes the upgrade model through rounds of start, wait, finish and complete over three designed
 * upgrades. A test prepares the save where it needs to, starts the model, then calls it or moves
 * the fixture's clock. The outcome is read from the journal of events, the two currencies, the
 * inventory, the messages and the saved records. The last test builds its own fixture, because its
 * wait has to be over before the model starts.
 */
#include "progress/location_upgrades_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/definitions/project_settings_db.h"
#include "engine/log.h"
#include "tests/progress/unlocks_fixture.h"

namespace progress {
namespace {

using engine::LogLevel;
using ID = LocationUpgradeID;
using Strings = std::vector<std::string>;

// The fountain of three level entries (the second without a message), the attic of four, the bridge of two,
// in that design order; every event of the model in one journal.
class LocationUpgradesModelTest : public ::testing::Test, protected testing::UnlocksFixture {
 protected:
  LocationUpgradesModelTest() {
    // Both owl cards pay toward a price in "owl". No group is set up for "plank", which is held
    // under that very name.
    groups->CollectibleGroups = {scenarios::testing::Group("owl", app::CollectibleGroupType::Familiars,
                                                           {"owl_1", "owl_2"})};
    // An entry holds the price in soft currency, the minutes to wait, the message and the
    // collectibles. The empty first entry is the starting level; a start at level n pays for entry
    // n + 1. Three entries therefore allow two starts, for 50 and then 70, and give a MaxLevel of
    // 2.
    DesignUpgrade(ID::UP_City_SquareFontain, {{}, {50, 10, "", {{"owl", 2}}}, {70, 20, "Fountain done"}});
    DesignUpgrade(ID::UP_Attic_Attic, {{}, {0, 1, "a1"}, {0, 1, "a2"}, {0, 1, "a3"}});
    DesignUpgrade(ID::UP_Park_BridgeToCity, {{}, {0, 3, "Bridge done", {{"plank", 1}}}});
    // The object's enum and the upgrade's enum spell the fountain differently. The journal and the
    // message ids use the upgrade's spelling.
    DesignObject(world::InteractiveObjectID::UP_City_SquareFountain, ID::UP_City_SquareFontain);
    DesignObject(world::InteractiveObjectID::UP_Attic_Attic, ID::UP_Attic_Attic);
    DesignObject(world::InteractiveObjectID::UP_Park_BridgeToCity, ID::UP_Park_BridgeToCity);
  }

  // Subscribes after the start, so whatever the model raises while starting up is not in the
  // journal.
  void StartListening() {
    Start();
    LocationUpgradesModel& upgrades = Upgrades();
    upgrades.LocationUpgradeStarted() += [this](ID id) { journal.push_back("started " + Describe(id)); };
    upgrades.LocationUpgradeFinished() += [this](ID id) { journal.push_back("finished " + Describe(id)); };
    upgrades.LocationUpgradeComplete() += [this](ID id) { journal.push_back("complete " + Describe(id)); };
    upgrades.CurrencySoftSpent += [this](std::int32_t amount) { journal.push_back("spent " + std::to_string(amount)); };
  }
  // Asks the model while the event is being raised, so a journal line shows the state and level
  // that a listener would see at that moment. An event raised before its record changed would give
  // a different line.
  std::string Describe(ID id) {
    return core::EnumToString(id) + " " + core::EnumToString(Upgrades().GetLocationUpgradeState(id)) + " " +
           std::to_string(Upgrades().GetLocationUpgradeCurrentLevel(id));
  }

  Strings journal;
};

TEST_F(LocationUpgradesModelTest, StartUpAddsAReadyRecordAtLevelZeroPerDesignEntry) {
  auto saved = std::make_shared<LocationUpgradesState>();
  saved->ID = ID::UP_Attic_Attic;
  saved->Level = 2;
  // The design gives the attic a MaxLevel of 3, so a 9 that survives shows that the record was
  // left alone.
  saved->MaxLevel = 9;
  save->state.LocationUpgrades = {saved};
  Start();
  ASSERT_EQ(save->state.LocationUpgrades.size(), 3u);
  // The saved record is never refreshed, MaxLevel included.
  EXPECT_EQ(save->state.LocationUpgrades[0], saved);
  EXPECT_EQ(saved->MaxLevel, 9);
  struct Case {
    ID id;
    std::int32_t maxLevel;
  };
  // The attic is skipped because it has a record already. The other two follow the saved one in
  // design order, hence the index i + 1 below.
  const std::vector<Case> added = {{ID::UP_City_SquareFontain, 2}, {ID::UP_Park_BridgeToCity, 1}};
  for (std::size_t i = 0; i < added.size(); ++i) {
    const auto& record = *save->state.LocationUpgrades[i + 1];
    EXPECT_EQ(record.ID, added[i].id);
    EXPECT_EQ(record.LocationUpgradeState, LocationUpgradeState::Ready);
    EXPECT_EQ(record.Level, 0);
    EXPECT_EQ(record.MaxLevel, added[i].maxLevel);
    EXPECT_EQ(record.UnlockId, app::UnlockID::UL_City);
    EXPECT_EQ(record.SceneUnlockId, app::UnlockID::UL_City_ParkGate);
    EXPECT_EQ(record.CompleteDateTime, core::DateTime::MinValue());
  }
}

TEST_F(LocationUpgradesModelTest, AThreeEntryUpgradeGoesLevelByLevelToComplete) {
  StartListening();
  Wallet(200, 0);
  // One of each card covers the price of two owls, and both are gone after the start.
  Inventory().Add("owl_1", 1);
  Inventory().Add("owl_2", 1);

  Upgrades().StartLocationUpgrade(ID::UP_City_SquareFontain);
  EXPECT_EQ(Soft(), 150);
  EXPECT_EQ(Inventory().GetQuantity("owl_1") + Inventory().GetQuantity("owl_2"), 0);
  // One second past the ten minutes of the first level.
  Advance(601);
  // The empty message of the second entry adds none.
  EXPECT_TRUE(MessageIds().empty());
  Upgrades().CompleteLocationUpgrade(ID::UP_City_SquareFontain);

  Upgrades().StartLocationUpgrade(ID::UP_City_SquareFontain);
  // One second past the twenty minutes of the second level.
  Advance(1201);
  EXPECT_EQ(MessageIds(), (Strings{"UP_City_SquareFontainfinished"}));
  EXPECT_EQ(Messages().Messages().front()->Text, "Fountain done");
  Upgrades().CompleteLocationUpgrade(ID::UP_City_SquareFontain);
  // Completing the upgrade also takes its message away.
  EXPECT_TRUE(MessageIds().empty());

  // Finished is raised after the record turned Finished.
  EXPECT_EQ(journal, (Strings{"spent 50", "started UP_City_SquareFontain InProgress 0",
                              "finished UP_City_SquareFontain Finished 0", "complete UP_City_SquareFontain Ready 1",
                              "spent 70", "started UP_City_SquareFontain InProgress 1",
                              "finished UP_City_SquareFontain Finished 1",
                              "complete UP_City_SquareFontain Complete 2"}));
  // 200 less 50 and 70. Finishing and completing cost nothing.
  EXPECT_EQ(Soft(), 80);
}

TEST_F(LocationUpgradesModelTest, ChecksLookAtThisUpgradesNextLevelOnly) {
  Start();
  // One short of the 50 for the next level, so the two checks have to answer independently: no for
  // the currency, yes for the owls.
  Wallet(49, 0);
  Inventory().Add("owl_2", 2);
  EXPECT_FALSE(Upgrades().CheckIfHasEnoughCurrency(ID::UP_City_SquareFontain));
  EXPECT_TRUE(Upgrades().CheckIfHasEnoughCollectables(ID::UP_City_SquareFontain));
  Wallet(50, 0);
  EXPECT_TRUE(Upgrades().CheckIfHasEnoughCurrency(ID::UP_City_SquareFontain));
  // Another upgrade that waits does not block this one.
  Inventory().Add("plank", 1);
  Upgrades().StartLocationUpgrade(ID::UP_Park_BridgeToCity);
  // If the bridge were not waiting, the checks after this line would prove nothing about upgrades
  // side by side.
  ASSERT_EQ(Upgrades().GetLocationUpgradeState(ID::UP_Park_BridgeToCity), LocationUpgradeState::InProgress);
  EXPECT_TRUE(Upgrades().CheckIfHasEnoughCurrency(ID::UP_City_SquareFontain));
  EXPECT_TRUE(Upgrades().CheckIfHasEnoughCollectables(ID::UP_City_SquareFontain));
  EXPECT_FALSE(Upgrades().CheckIfHasEnoughCollectables(ID::UP_Park_BridgeToCity));
}

TEST_F(LocationUpgradesModelTest, AtTheLastLevelTheAtticStaysReadyAndRefusesAStart) {
  StartListening();
  Wallet(500, 0);
  Upgrades().ForceIncreaseLocationUpgrade(ID::UP_Attic_Attic);
  Upgrades().ForceIncreaseLocationUpgrade(ID::UP_Attic_Attic);
  Upgrades().ForceIncreaseLocationUpgrade(ID::UP_Attic_Attic);
  Upgrades().ForceIncreaseLocationUpgrade(ID::UP_Attic_Attic);  // past the last: nothing
  EXPECT_EQ(journal, (Strings{"complete UP_Attic_Attic Ready 1", "complete UP_Attic_Attic Ready 2",
                              "complete UP_Attic_Attic Ready 3"}));
  // The wallet holds 500 and the attic asks for no collectibles, so false here means that there is
  // no next level and not that something is lacking.
  EXPECT_FALSE(Upgrades().CheckIfHasEnoughCurrency(ID::UP_Attic_Attic));
  EXPECT_FALSE(Upgrades().CheckIfHasEnoughCollectables(ID::UP_Attic_Attic));
  // Captured from here on, as the list of errors is compared as a whole below.
  engine::LogCapture log;
  journal.clear();
  Upgrades().StartLocationUpgrade(ID::UP_Attic_Attic);
  EXPECT_EQ(log.Messages(LogLevel::Error), (Strings{"Location upgrade UP_Attic_Attic has no next level"}));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Upgrades().GetLocationUpgradeState(ID::UP_Attic_Attic), LocationUpgradeState::Ready);
  // A level outside the entries is refused the same way.
  UpgradeRecord(ID::UP_Attic_Attic)->Level = -4;
  EXPECT_FALSE(Upgrades().CheckIfHasEnoughCurrency(ID::UP_Attic_Attic));
}

TEST_F(LocationUpgradesModelTest, ForceOperationsMoveLevelsOnlyWhereTheyMayAndPayNothing) {
  StartListening();
  Wallet(300, 0);
  struct Case {
    const char* what;
    void (LocationUpgradesModel::*operation)(ID);
    LocationUpgradeState state;
    std::int32_t level;
    std::string expected;  // the journal line, or "" for none
  };
  // The fountain's last level is 2. An increase that reaches it leaves the record Ready, while
  // maximize sets Complete and also acts on a Finished record. Complete is raised for a step down
  // as well, so a listener cannot take it to mean that the level rose.
  const std::vector<Case> cases = {
      {"decrease at 0", &LocationUpgradesModel::ForceDecreaseLocationUpgrade, LocationUpgradeState::Ready, 0, ""},
      {"decrease", &LocationUpgradesModel::ForceDecreaseLocationUpgrade, LocationUpgradeState::Ready, 2,
       "complete UP_City_SquareFontain Ready 1"},
      {"decrease complete", &LocationUpgradesModel::ForceDecreaseLocationUpgrade, LocationUpgradeState::Complete, 2,
       ""},
      {"increase waiting", &LocationUpgradesModel::ForceIncreaseLocationUpgrade, LocationUpgradeState::InProgress, 0,
       ""},
      {"increase", &LocationUpgradesModel::ForceIncreaseLocationUpgrade, LocationUpgradeState::Ready, 1,
       "complete UP_City_SquareFontain Ready 2"},
      {"maximize waiting", &LocationUpgradesModel::ForceMaximizeLocationUpgrade, LocationUpgradeState::Finished, 0,
       "complete UP_City_SquareFontain Complete 2"},
  };
  for (const Case& c : cases) {
    // State and level are overwritten for each case, so no case depends on what the one before it
    // left behind.
    LocationUpgradesState& record = *UpgradeRecord(ID::UP_City_SquareFontain);
    record.LocationUpgradeState = c.state;
    record.Level = c.level;
    journal.clear();
    (Upgrades().*c.operation)(ID::UP_City_SquareFontain);
    EXPECT_EQ(journal, c.expected.empty() ? Strings{} : Strings{c.expected}) << c.what;
  }
  // The levels passed by force are priced at 50 and 70, yet the wallet is untouched, and the
  // message of the last level was not sent either.
  EXPECT_EQ(Soft(), 300);
  EXPECT_TRUE(MessageIds().empty());
}

TEST_F(LocationUpgradesModelTest, TheUpgradeAllCheatStopsAtTheAtticsRecord) {
  StartListening();
  // The design order puts the attic second.
  Upgrades().DEBUG_UpgradeAll();
  // The jump from level 0 to 2 raises one event, not one for each level.
  EXPECT_EQ(journal, (Strings{"complete UP_City_SquareFontain Complete 2"}));
  EXPECT_EQ(UpgradeRecord(ID::UP_Attic_Attic)->Level, 0);
  // The bridge comes after the attic in the list, so the walk ends before reaching it.
  EXPECT_EQ(UpgradeRecord(ID::UP_Park_BridgeToCity)->LocationUpgradeState, LocationUpgradeState::Ready);
}

TEST_F(LocationUpgradesModelTest, TwoWaitingUpgradesBothFinishAtTheirTimes) {
  StartListening();
  Wallet(100, 0);
  Inventory().Add("owl_1", 2);
  Inventory().Add("plank", 1);
  Upgrades().StartLocationUpgrade(ID::UP_City_SquareFontain);  // 10 minutes
  Upgrades().StartLocationUpgrade(ID::UP_Park_BridgeToCity);   // 3 minutes, after it in the list
  // Drops the lines of the two starts, leaving room for the finishes alone.
  journal.clear();
  Advance(181);
  // The bridge's 180 seconds are over, but the timer is running for the fountain, which comes
  // first in the list, so nothing has finished yet.
  EXPECT_EQ(journal, Strings{});
  // 181 + 420 makes 601 seconds, one past the fountain's ten minutes.
  Advance(420);
  // The fountain's end re-arms the timer for the bridge, whose time has come too.
  EXPECT_EQ(journal, (Strings{"finished UP_City_SquareFontain Finished 0", "finished UP_Park_BridgeToCity Finished 0"}));
}

TEST_F(LocationUpgradesModelTest, ASkipFinishesTheRecordAskedForAndNeedsTheWholePrice) {
  StartListening();
  Wallet(100, 0);
  Inventory().Add("owl_1", 2);
  Inventory().Add("plank", 1);
  Upgrades().StartLocationUpgrade(ID::UP_City_SquareFontain);
  Upgrades().StartLocationUpgrade(ID::UP_Park_BridgeToCity);
  Advance(60);
  // Three minutes less the 60 seconds gone by leave 120, and the price is worked out from the time
  // still to wait.
  const std::int32_t price = app::ProjectSettingsDB::GetHardCountBySeconds(120);
  // With a price of 0 the wallet could not be one short, and the refusal below would not be
  // tested.
  ASSERT_GT(price, 0);
  EXPECT_EQ(Upgrades().GetLocationUpgradeSecondsTillFinish(ID::UP_Park_BridgeToCity), 120);

  Wallet(100, price - 1);
  journal.clear();
  Upgrades().SkipLocationUpgradeWaiting(ID::UP_Park_BridgeToCity);
  EXPECT_TRUE(journal.empty());
  Wallet(100, price);
  Upgrades().SkipLocationUpgradeWaiting(ID::UP_Park_BridgeToCity);
  EXPECT_EQ(journal, (Strings{"finished UP_Park_BridgeToCity Finished 0"}));
  EXPECT_EQ(Hard(), 0);
  // The fountain stands first in the list and is waiting too; a skip that took the first waiting
  // record would have finished it instead.
  EXPECT_EQ(Upgrades().GetLocationUpgradeState(ID::UP_City_SquareFontain), LocationUpgradeState::InProgress);

  engine::LogCapture log;
  // This upgrade has no design entry in the fixture and so no record: the skip logs an error and
  // returns.
  Upgrades().SkipLocationUpgradeWaiting(ID::UP_Forest_Well);
  EXPECT_EQ(log.Messages(LogLevel::Error), (Strings{"Can't find saved state for location upgrade with ID=UP_Forest_Well"}));
}

TEST(LocationUpgradesModelStartUpTest, AnUpgradeWaitThatEndedWhileClosedFinishesAtStartUp) {
  testing::UnlocksFixture game;
  game.DesignUpgrade(ID::UP_Park_BridgeToCity, {{}, {0, 3, "Bridge done"}});
  game.DesignObject(world::InteractiveObjectID::UP_Park_BridgeToCity, ID::UP_Park_BridgeToCity);
  auto bridge = std::make_shared<LocationUpgradesState>();
  bridge->ID = ID::UP_Park_BridgeToCity;
  bridge->LocationUpgradeState = LocationUpgradeState::InProgress;
  bridge->MaxLevel = 1;
  // One second in the past by the fixture's own clock, so the wait is over when the model first
  // looks.
  bridge->CompleteDateTime = game.clock->CurrentTimeUtc().AddSeconds(-1);
  // The save has to hold the record before Start. The test and the save share the object, so the
  // change made by the model shows through bridge.
  game.save->state.LocationUpgrades = {bridge};
  game.Start();
  EXPECT_EQ(bridge->LocationUpgradeState, LocationUpgradeState::Finished);
  // A finish at start-up sends the message just as one during play does.
  EXPECT_EQ(game.MessageIds(), Strings{"UP_Park_BridgeToCityfinished"});
}

}  // namespace
}  // namespace progress
