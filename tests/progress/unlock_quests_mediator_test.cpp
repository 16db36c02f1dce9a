/*
 * Tests the mediator that keeps the quest log and the tracking marks in step with unlocks and
 * location upgrades. A start writes a waiting entry, the end of the wait turns it into a text
 * entry and marks the object, and collecting or a level change removes the entry and the mark. The
 * way back is covered too: a skip made in the quest log finishes the matching unlock or upgrade.
 * Designs must be in place before the fixture starts, and waits run out when a test advances the
 * clock.
 */
#include "progress/unlock_quests_mediator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/progress/unlocks_fixture.h"

namespace progress {
namespace {

using app::UnlockID;
using engine::LogLevel;
using world::InteractiveObjectID;
using Strings = std::vector<std::string>;

// The gate (30 minutes), the labyrinth (whose object is spelt differently), the forest (no wait), the fountain,
// the Christmas tree and the hub bridge (whose object is spelt differently), each with its object; every
// tracking change in one journal.
class UnlockQuestsMediatorTest : public ::testing::Test, protected testing::UnlocksFixture {
 protected:
  // The journal is attached after Start(), so marks raised during start-up are not in it. Minutes
  // in a design appear as seconds in the log, 30 as 1800. The empty first level stands for nothing
  // built yet: starting the fountain builds index 1, whose 10 minutes give 600.
  UnlockQuestsMediatorTest() {
    DesignUnlock(UnlockID::UL_City_ParkGate, 0, 30, {}, "Come to the gate");
    DesignUnlock(UnlockID::UL_Park_Labyrinth, 0, 5, {}, "Come to the labyrinth");
    DesignUnlock(UnlockID::UL_Forest, 0, 0, {}, "Come to the forest");
    DesignUpgrade(LocationUpgradeID::UP_City_SquareFontain, {{}, {0, 10, "Fountain 1"}, {0, 20, "Fountain 2"}});
    DesignUpgrade(LocationUpgradeID::UP_Attic_ChristmasTree, {{}, {0, 1, "Tree"}});
    DesignUpgrade(LocationUpgradeID::Up_Forest_HubBridge, {{}, {0, 2, "Hub"}});
    DesignObject(InteractiveObjectID::UL_City_ParkGate, UnlockID::UL_City_ParkGate);
    DesignObject(InteractiveObjectID::UL_Park_LabirynthGate, UnlockID::UL_Park_Labyrinth);
    DesignObject(InteractiveObjectID::UL_Forest, UnlockID::UL_Forest);
    DesignObject(InteractiveObjectID::UP_City_SquareFountain, LocationUpgradeID::UP_City_SquareFontain);
    DesignObject(InteractiveObjectID::UP_Attic_ChristmasTree, LocationUpgradeID::UP_Attic_ChristmasTree);
    DesignObject(InteractiveObjectID::UP_Forest_HubBridge, LocationUpgradeID::Up_Forest_HubBridge);
    // A valid object with no unlock or upgrade designed for it, used for the skip that must change
    // nothing.
    objectsDb->Npcs.push_back({app::Teleport::TELEPORT_CITY, InteractiveObjectID::NPC_City_Guide});
    Start();
    Bridge().ChangeTrackingState() += [this](InteractiveObjectID object, bool marked) {
      marks.push_back(core::EnumToString(object) + (marked ? " on" : " off"));
    };
  }

  // The phone's hard-currency skip of a waiting entry.
  void SkipInQuestLog(const std::string& id) {
    // Writes to the quest log alone. Neither model is called, so a finish seen afterwards has come
    // through the mediator.
    auto paid = std::make_shared<CooldownParam>();
    paid->TimeQuestStart = clock->CurrentTimeUtc();
    Quests().ChangeQuestCooldown(id, paid);
  }

  Strings marks;
};

// The entry keeps one id for its whole life and is replaced under it, so the log holds exactly one
// line at each stage until collecting empties it.
TEST_F(UnlockQuestsMediatorTest, AnUnlockWaitsThenAsksToBeCollectedThenLeavesTheLog) {
  Unlocks().StartUnlock(UnlockID::UL_City_ParkGate);
  // A line reads id, kind, title, then the wait in seconds or the text, then the object.
  EXPECT_EQ(QuestLog(), (Strings{"UL_City_ParkGate WaitTime title_UL_City_ParkGate 1800 UL_City_ParkGate *"}));
  EXPECT_EQ(Quests().GetQuestById("UL_City_ParkGate")->GetCooldownParam()->TimeQuestStart, clock->CurrentTimeUtc());
  EXPECT_TRUE(marks.empty());

  // One second past the 1800 of the wait.
  Advance(1801);
  EXPECT_EQ(QuestLog(),
            (Strings{"UL_City_ParkGate TextDescription title_UL_City_ParkGate Come to the gate UL_City_ParkGate *"}));
  EXPECT_EQ(marks, Strings{"UL_City_ParkGate on"});

  Unlocks().CompleteUnlock(UnlockID::UL_City_ParkGate);
  EXPECT_TRUE(QuestLog().empty());
  EXPECT_EQ(marks, (Strings{"UL_City_ParkGate on", "UL_City_ParkGate off"}));
}

// With 0 minutes the unlock finishes inside StartUnlock, before the clock moves. The waiting entry
// must not outlive that finish, since no later event would turn it into text.
TEST_F(UnlockQuestsMediatorTest, AnUnlockOfNoMinutesLeavesOneTextEntryNotAZeroSecondWait) {
  Unlocks().StartUnlock(UnlockID::UL_Forest);
  EXPECT_EQ(QuestLog(), (Strings{"UL_Forest TextDescription title_UL_Forest Come to the forest UL_Forest *"}));
  EXPECT_EQ(marks, Strings{"UL_Forest on"});
}

// Title, text and minutes come from the level after the current one: t1 with 600 seconds at first,
// then t2 with 20 * 60 = 1200 once level 1 is collected.
TEST_F(UnlockQuestsMediatorTest, UpgradeEntriesUseTheLevelBeingBuiltAndAnyLevelChangeClearsThem) {
  Upgrades().StartLocationUpgrade(LocationUpgradeID::UP_City_SquareFontain);
  EXPECT_EQ(QuestLog(), (Strings{"UP_City_SquareFontain WaitTime t1 600 UP_City_SquareFountain *"}));
  Advance(601);
  EXPECT_EQ(QuestLog(), (Strings{"UP_City_SquareFontain TextDescription t1 Fountain 1 UP_City_SquareFountain *"}));
  Upgrades().CompleteLocationUpgrade(LocationUpgradeID::UP_City_SquareFontain);
  EXPECT_TRUE(QuestLog().empty());

  Upgrades().StartLocationUpgrade(LocationUpgradeID::UP_City_SquareFontain);
  EXPECT_EQ(QuestLog(), (Strings{"UP_City_SquareFontain WaitTime t2 1200 UP_City_SquareFountain *"}));
  // A level change by force removes the entry too.
  UpgradeRecord(LocationUpgradeID::UP_City_SquareFontain)->LocationUpgradeState = LocationUpgradeState::Ready;
  Upgrades().ForceDecreaseLocationUpgrade(LocationUpgradeID::UP_City_SquareFontain);
  EXPECT_TRUE(QuestLog().empty());
  // The second build never finished and so raised no "on", yet the forced change still sends an
  // "off". A listener has to accept an "off" for an object that is not marked.
  EXPECT_EQ(marks, (Strings{"UP_City_SquareFountain on", "UP_City_SquareFountain off", "UP_City_SquareFountain off"}));
}

TEST_F(UnlockQuestsMediatorTest, WithoutANextLevelTheStartAndFinishWriteNothing) {
  Upgrades().ForceMaximizeLocationUpgrade(LocationUpgradeID::UP_City_SquareFontain);
  // Forcing the level is itself a level change and can raise an "off", which must not count below.
  marks.clear();
  // A script may still raise them for a record at its last level.
  Upgrades().LocationUpgradeStarted().Raise(LocationUpgradeID::UP_City_SquareFontain);
  Upgrades().LocationUpgradeFinished().Raise(LocationUpgradeID::UP_City_SquareFontain);
  EXPECT_TRUE(QuestLog().empty());
  EXPECT_TRUE(marks.empty());
}

// The tree has a design and an object like the others, so its silence is a rule of the mediator
// and not a lack of data. The pier has no design: both of its events end at the failed lookup,
// which logs an error.
TEST_F(UnlockQuestsMediatorTest, TheChristmasTreeAndUndesignedIdsGetNoEntriesAndNoMarks) {
  Upgrades().StartLocationUpgrade(LocationUpgradeID::UP_Attic_ChristmasTree);
  Advance(61);
  Upgrades().CompleteLocationUpgrade(LocationUpgradeID::UP_Attic_ChristmasTree);
  // Opened after the tree's part, so the exact list below holds just the pier's two errors.
  engine::LogCapture log;
  Unlocks().UnlockStarted.Raise(UnlockID::UL_City_Pier);
  Unlocks().UnlockFinished.Raise(UnlockID::UL_City_Pier);
  EXPECT_TRUE(QuestLog().empty());
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(log.Messages(LogLevel::Error), (Strings{"Can't find requested location unlock by id!",
                                                    "Can't find requested location unlock by id!"}));
}

// Quest ids are the names of unlocks and upgrades, which need not match their objects:
// UL_Park_Labyrinth has UL_Park_LabirynthGate, and Up_Forest_HubBridge differs from its object in
// one letter's case. All four have a wait and the clock stands still, so the skip alone can finish
// them.
TEST_F(UnlockQuestsMediatorTest, QuestLogSkipsFinishTheRightWaitWhateverItsObjectIsCalled) {
  struct Case {
    std::string questId;
    std::function<void()> start;
    std::function<bool()> finished;
  };
  // Gives back a check that asks the model at the moment of the call, so one check serves both
  // before and after the skip.
  const auto unlockFinished = [this](UnlockID id) {
    return [this, id] { return Unlocks().GetUnlockState(id) == UnlockState::Finished; };
  };
  const auto upgradeFinished = [this](LocationUpgradeID id) {
    return [this, id] { return Upgrades().GetLocationUpgradeState(id) == LocationUpgradeState::Finished; };
  };
  const std::vector<Case> cases = {
      {"UL_City_ParkGate", [this] { Unlocks().StartUnlock(UnlockID::UL_City_ParkGate); },
       unlockFinished(UnlockID::UL_City_ParkGate)},
      {"UL_Park_Labyrinth", [this] { Unlocks().StartUnlock(UnlockID::UL_Park_Labyrinth); },
       unlockFinished(UnlockID::UL_Park_Labyrinth)},
      {"Up_Forest_HubBridge", [this] { Upgrades().StartLocationUpgrade(LocationUpgradeID::Up_Forest_HubBridge); },
       upgradeFinished(LocationUpgradeID::Up_Forest_HubBridge)},
      {"UP_City_SquareFontain", [this] { Upgrades().StartLocationUpgrade(LocationUpgradeID::UP_City_SquareFontain); },
       upgradeFinished(LocationUpgradeID::UP_City_SquareFontain)},
  };
  for (const Case& c : cases) {
    c.start();
    // If the wait were already over, the skip would prove nothing.
    ASSERT_FALSE(c.finished()) << c.questId;
    engine::LogCapture log;
    SkipInQuestLog(c.questId);
    EXPECT_TRUE(c.finished()) << c.questId;
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << c.questId;
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Info, "can't parse")) << c.questId;
    // Its entry asks to be collected now.
    EXPECT_EQ(Quests().GetQuestById(c.questId)->GetQuestType(), QuestType::TextDescription) << c.questId;
    // Completed, so that the next unlock may start.
    if (const auto unlock = core::EnumFromName<UnlockID>(c.questId)) Unlocks().CompleteUnlock(*unlock);
  }
}

// The id of a skipped quest may also be an object's name, which leads to the unlock or upgrade
// designed for that object. Two waits are under way, so a skip that reached a model by mistake
// would show.
TEST_F(UnlockQuestsMediatorTest, ASkipByAnObjectsNameReachesItsModelAndAnNpcsQuestChangesNothing) {
  Unlocks().StartUnlock(UnlockID::UL_Park_Labyrinth);
  Upgrades().StartLocationUpgrade(LocationUpgradeID::UP_City_SquareFontain);
  struct Case {
    std::string questId;
    bool parses;
  };
  for (const Case& c : {Case{"Q_First", false}, Case{"NPC_City_Guide", true}}) {
    Quests().AddNewCooldownQuest(c.questId, "t", "d", InteractiveObjectID::NPC_City_Guide,
                                 std::make_shared<CooldownParam>(), false);
    engine::LogCapture log;
    SkipInQuestLog(c.questId);
    // Q_First is no object's name and leaves an Info line. NPC_City_Guide is one, so it passes
    // without a line, but nothing is designed for it to finish.
    EXPECT_EQ(log.Contains(LogLevel::Info, "Interactive object ID can't parse" + c.questId), !c.parses) << c.questId;
    EXPECT_EQ(Unlocks().GetUnlockState(UnlockID::UL_Park_Labyrinth), UnlockState::InProgress) << c.questId;
    EXPECT_EQ(Upgrades().GetLocationUpgradeState(LocationUpgradeID::UP_City_SquareFontain),
              LocationUpgradeState::InProgress)
        << c.questId;
  }
  // Entries written by others under an object's name: the fountain's object and the labyrinth's gate.
  for (const std::string id : {"UP_City_SquareFountain", "UL_Park_LabirynthGate"}) {
    // The entry's own object is the guide in both cases, so the fountain and the labyrinth can be
    // found through the quest id alone.
    Quests().AddNewCooldownQuest(id, "t", "d", InteractiveObjectID::NPC_City_Guide, std::make_shared<CooldownParam>(),
                                 false);
    SkipInQuestLog(id);
  }
  EXPECT_EQ(Unlocks().GetUnlockState(UnlockID::UL_Park_Labyrinth), UnlockState::Finished);
  EXPECT_EQ(Upgrades().GetLocationUpgradeState(LocationUpgradeID::UP_City_SquareFontain),
            LocationUpgradeState::Finished);
}

// The forest would finish at once and leave a text entry and a mark, and the fountain a waiting
// entry, so these two starts cover both kinds of entry.
TEST_F(UnlockQuestsMediatorTest, AfterDisposalNothingIsFollowed) {
  Bridge().OnDispose();
  Unlocks().StartUnlock(UnlockID::UL_Forest);
  Upgrades().StartLocationUpgrade(LocationUpgradeID::UP_City_SquareFontain);
  EXPECT_TRUE(QuestLog().empty());
  EXPECT_TRUE(marks.empty());
}

// Each pass builds its own game, because the saved wait can end just once.
TEST(UnlockQuestsMediatorStartUpTest, AWaitThatEndedWhileClosedTurnsIntoAMarkedTextEntryAtStartUp) {
  // Whatever asks first, the models finish only once the bridge listens.
  for (const bool modelFirst : {false, true}) {
    testing::UnlocksFixture game;
    game.DesignUnlock(UnlockID::UL_City_ParkGate, 100, 30, {}, "Come to the gate");
    game.DesignObject(InteractiveObjectID::UL_City_ParkGate, UnlockID::UL_City_ParkGate);
    auto gate = std::make_shared<UnlocksState>();
    gate->ID = UnlockID::UL_City_ParkGate;
    gate->UnlockState = UnlockState::InProgress;
    // Due an hour ago but still in progress, as a save looks when the game was closed during the
    // wait.
    gate->CompleteDateTime = game.clock->CurrentTimeUtc().AddHours(-1);
    game.save->state.Unlocks = {gate};
    // The waiting entry the log kept from the last session.
    game.Quests().AddNewCooldownQuest("UL_City_ParkGate", "title_UL_City_ParkGate", "",
                                      InteractiveObjectID::UL_City_ParkGate, std::make_shared<CooldownParam>(), true);
    // Resolving the model ahead of the start must not finish the gate yet: the event would find no
    // listener, and the old waiting entry would stay in the log.
    if (modelFirst) game.container.Resolve<UnlocksModel>();
    game.Start();
    EXPECT_EQ(gate->UnlockState, UnlockState::Finished) << modelFirst;
    // The list is compared whole, so a finish announced twice would fail here.
    EXPECT_EQ(game.MessageIds(), Strings{"UL_City_ParkGatefinished"}) << modelFirst;
    EXPECT_EQ(game.QuestLog(),
              (Strings{"UL_City_ParkGate TextDescription title_UL_City_ParkGate Come to the gate UL_City_ParkGate *"}))
        << modelFirst;
  }
}

}  // namespace
}  // namespace progress
