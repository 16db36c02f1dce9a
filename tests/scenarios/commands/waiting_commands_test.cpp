// The waiting commands: a condition already met finishes inside Execute, errors never finish, and after
// Undo a later event, tap or timer reaches nothing.

#include <gtest/gtest.h>

#include "scenarios/commands/wait_for_complete_quest.h"
#include "scenarios/quest_script_fixture.h"

namespace scenarios::commands {
namespace {

using engine::LogLevel;
using progress::LocationUpgradeID;
using progress::LocationUpgradeState;
using world::InteractiveObjectID;

class WaitingCommandsTest : public testing::QuestScriptFixture {
 protected:
  // The name may stand for a group or for one card: below, two of "owl" are met by owl_1 and owl_3
  // together, while "fern_1" asks for that card.
  std::shared_ptr<progress::CollectibleParam> Target(const std::string& name, int need) {
    auto target = std::make_shared<progress::CollectibleParam>();
    target->CollectItemName = name;
    target->NeedToCollect = need;
    return target;
  }
};

// Both waiters listen on the same object, and a tap calls the front listener alone. The first
// waiter takes the first tap and leaves the list; the second has to be undone before the next tap,
// or that tap would finish it.
TEST_F(WaitingCommandsTest, ATapWaiterFinishesOnItsTapAndTheFirstSubscriberTakesIt) {
  auto first = factory.WaitForNpcClick(kGirls);
  auto second = factory.WaitForNpcClick(kGirls);
  int& firstDone = Run(first);
  int& secondDone = Run(second);
  EXPECT_TRUE(State().InteractiveObjectsIsActive.at(kGirls));
  Tap(kGirls);
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(secondDone, 0);
  second->Undo();
  Tap(kGirls);
  EXPECT_EQ(secondDone, 0);
  EXPECT_EQ(Objects()->ListenerCount(kGirls), 0u);
  EXPECT_FALSE(State().InteractiveObjectsIsActive.at(kGirls));
}

// The quest needs two owls and one fern_1, and the listener count shows whether the command takes
// them as held. It must follow the cards both ways, since a card can go again before the tap.
TEST_F(WaitingCommandsTest, ACollectWaiterListensExactlyWhileEveryTargetIsHeld) {
  Quests()->AddNewCollectibleQuest("q", "T", "D", kGirls, {Target("owl", 2), Target("fern_1", 1)}, false);
  auto wait = factory.WaitForCompleteQuest("q");
  int& done = Run(wait);
  EXPECT_EQ(Objects()->ListenerCount(kGirls), 0u);
  // Different owl cards add up, so these two meet the first target; the count stays 0 because
  // fern_1 is still at 0 of 1.
  GiveCards("owl_1", 1);
  GiveCards("owl_3", 1);
  EXPECT_EQ(Objects()->ListenerCount(kGirls), 0u);
  GiveCards("fern_1", 1);
  EXPECT_EQ(Objects()->ListenerCount(kGirls), 1u);
  // One owl of two is left, so the listener must be withdrawn; otherwise the tap below would
  // finish a quest whose cards are gone.
  items->Cards().Remove("owl_3", 1);  // sold
  EXPECT_EQ(Objects()->ListenerCount(kGirls), 0u);
  Tap(kGirls);
  EXPECT_EQ(done, 0);
  GiveCards("owl_4", 1);
  Tap(kGirls);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Objects()->ListenerCount(kGirls), 0u);
  GiveCards("owl_2", 1);  // a later change reaches nothing
  EXPECT_EQ(Objects()->ListenerCount(kGirls), 0u);
}

// With an empty target list no card change will come to add the listener, so it has to be there
// when Execute returns.
TEST_F(WaitingCommandsTest, ACollectQuestWithoutTargetsListensAtOnce) {
  Quests()->AddNewCollectibleQuest("q", "T", "D", kGuide, {}, false);
  int& done = Run(factory.WaitForCompleteQuest("q"));
  Tap(kGuide);
  EXPECT_EQ(done, 1);
}

// The command has to remember the object it subscribed to. If Undo asked the quest for its person,
// it would find kGuide after the replacement, or no quest after the removal, and the listener on
// kGirls would stay.
TEST_F(WaitingCommandsTest, TheTapListenerLeavesTheObjectItWasAddedTo) {
  Quests()->AddNewCollectibleQuest("q", "T", "D", kGirls, {}, false);
  auto wait = factory.WaitForCompleteQuest("q");
  Run(wait);
  ASSERT_EQ(Objects()->ListenerCount(kGirls), 1u);
  // The quest's person changes and then the quest goes, under the waiting command.
  Quests()->AddNewCooldownQuest("q", "T", "D", kGuide, nullptr, false);
  Quests()->RemoveQuest("q");
  wait->Undo();
  EXPECT_EQ(Objects()->ListenerCount(kGirls), 0u);
  EXPECT_EQ(Objects()->ListenerCount(kGuide), 0u);
}

TEST_F(WaitingCommandsTest, ErrorsAreLoggedAndNeverFinish) {
  Quests()->AddNewTextQuest("text", "T", "D", kGirls, false);
  struct Case {
    std::shared_ptr<ICommand> command;
    const char* error;
  };
  const std::vector<Case> cases = {
      {factory.WaitForCompleteQuest("none"), "[WaitForCompleteQuest] Cant find quest with id = none"},
      {factory.WaitForCompleteQuest("text"),
       "[WaitForCompleteQuest] Tried to wait collectible quest, but quest type is not collectible. text"},
      {factory.WaitingForCooldawnQuestCommandd("none"), "Can't find quest with id \"none\""},
      {factory.WaitingForCooldawnQuestCommandd("text"), "Quest \"text\" is not QuestType.WaitTime"},
  };
  for (const Case& c : cases) {
    log.Clear();
    int& done = Run(c.command);
    // A tap, a change of the quest log and a day on the timer are what finish the quest waits in
    // the other tests; after an error the command must react to none of them.
    Tap(kGirls);
    Quests()->QuestModelChanged().Raise();
    Advance(core::TimeSpan::FromDays(1));
    EXPECT_EQ(done, 0) << c.error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.error;
  }
}

TEST_F(WaitingCommandsTest, AnUpgradeWaiterFinishesAtOnceOrOnTheEventOfItsState) {
  const auto tree = LocationUpgradeID::UP_Attic_ChristmasTree;
  struct Case {
    LocationUpgradeState wanted;
    // The moves of the tree's upgrade after Execute; the command must finish after the last one.
    std::vector<void (progress::DefaultLocationUpgradesModel::*)(LocationUpgradeID)> moves;
  };
  using M = progress::DefaultLocationUpgradesModel;
  // A row lists the moves from a cleared record to the wanted state. Ready needs none, because a
  // tree without a record counts as Ready and the wait ends inside Execute; Complete needs three,
  // so done must still be 0 after Start and after Finish.
  const std::vector<Case> cases = {
      {LocationUpgradeState::Ready, {}},
      {LocationUpgradeState::InProgress, {&M::StartLocationUpgrade}},
      {LocationUpgradeState::Finished, {&M::StartLocationUpgrade, &M::FinishLocationUpgrade}},
      // The wait for Ready ends on the completion event, whatever the state is then.
      {LocationUpgradeState::Complete,
       {&M::StartLocationUpgrade, &M::FinishLocationUpgrade, &M::CompleteLocationUpgrade}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(core::EnumName(c.wanted));
    State().LocationUpgrades.clear();
    auto wait = factory.WaitingForStateUpgradeCommand(tree, c.wanted);
    int& done = Run(wait);
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
      EXPECT_EQ(done, 0);
      Upgrades()->LocationUpgradeComplete().Raise(LocationUpgradeID::UP_Attic_Attic);  // another upgrade
      (Upgrades().get()->*c.moves[i])(tree);
    }
    EXPECT_EQ(done, 1);
    Upgrades()->LocationUpgradeStarted().Raise(tree);
    Upgrades()->LocationUpgradeFinished().Raise(tree);
    Upgrades()->LocationUpgradeComplete().Raise(tree);
    EXPECT_EQ(done, 1);
  }

  // Ready is awaited on the completion event even while the upgrade is in another state.
  State().LocationUpgrades.clear();
  Upgrades()->StartLocationUpgrade(tree);
  auto ready = factory.WaitingForStateUpgradeCommand(tree, LocationUpgradeState::Ready);
  int& readyDone = Run(ready);
  Upgrades()->FinishLocationUpgrade(tree);
  EXPECT_EQ(readyDone, 0);
  // Raised by hand, with no CompleteLocationUpgrade call: the event itself ends the wait, not a
  // move of the upgrade to Ready.
  Upgrades()->LocationUpgradeComplete().Raise(tree);
  EXPECT_EQ(readyDone, 1);

  State().LocationUpgrades.clear();
  auto undone = factory.WaitingForStateUpgradeCommand(tree, LocationUpgradeState::Finished);
  int& undoneDone = Run(undone);
  undone->Undo();
  Upgrades()->StartLocationUpgrade(tree);
  Upgrades()->FinishLocationUpgrade(tree);
  EXPECT_EQ(undoneDone, 0);
}

TEST_F(WaitingCommandsTest, ADateWaiterFinishesAtOnceOrAtTheFirstTimerStepPastTheDate) {
  const core::DateTime now = clock->CurrentTimeUtc();
  EXPECT_EQ(Run(factory.WaitForDateTimeCommand(now.AddDays(-3))), 1);
  // A date equal to now is met inside Execute, although the timer check further down does not
  // accept the equal moment.
  EXPECT_EQ(Run(factory.WaitForDateTimeCommand(now)), 1);

  int& later = Run(factory.WaitForDateTimeCommand(now.AddHours(1)));
  Advance(core::TimeSpan::FromMinutes(59));
  EXPECT_EQ(later, 0);
  Advance(core::TimeSpan::FromMinutes(1));
  EXPECT_EQ(later, 0);  // the deadline must be strictly earlier than now
  Advance(core::TimeSpan(core::TimeSpan::TicksPerMillisecond));
  EXPECT_EQ(later, 1);

  // The clock stands one hour and one millisecond after now, so the deadline is taken from the
  // clock again; now plus 5 minutes would be past already and end the wait inside Execute.
  auto undone = factory.WaitForDateTimeCommand(clock->CurrentTimeUtc().AddMinutes(5));
  int& undoneDone = Run(undone);
  undone->Undo();
  Advance(core::TimeSpan::FromHours(1));
  EXPECT_EQ(undoneDone, 0);
}

TEST_F(WaitingCommandsTest, ACooldownWaiterFinishesAtItsEndOrAtTheChangeAfterASkip) {
  const auto cooldown = [&](int seconds) {
    auto param = std::make_shared<progress::CooldownParam>();
    param->SecondsToUnlock = seconds;
    return param;
  };
  // Over already: finished inside Execute, no handler left on the log.
  Quests()->AddNewCooldownQuest("over", "T", "D", kGirls, cooldown(0), false);
  // Read before the first wait runs, so that the later checks compare with the handlers already on
  // the event and not with 0.
  const std::size_t handlers = Quests()->QuestModelChanged().Count();
  EXPECT_EQ(Run(factory.WaitingForCooldawnQuestCommandd("over")), 1);
  EXPECT_EQ(Quests()->QuestModelChanged().Count(), handlers);

  // By the timer, with the change handler subscribed once across changes.
  Quests()->AddNewCooldownQuest("timed", "T", "D", kGirls, cooldown(60), false);
  int& timed = Run(factory.WaitingForCooldawnQuestCommandd("timed"));
  Quests()->AddNewTextQuest("noise", "T", "D", kGuide, false);
  Quests()->RemoveQuest("noise");
  // Adding and removing "noise" changed the log twice; a command that subscribed anew at each
  // change would show more than one extra handler.
  EXPECT_EQ(Quests()->QuestModelChanged().Count(), handlers + 1);
  Advance(core::TimeSpan::FromSeconds(61));
  EXPECT_EQ(timed, 1);
  EXPECT_EQ(Quests()->QuestModelChanged().Count(), handlers);

  // A hard skip: the wait set to 0, then a change of the log.
  Quests()->AddNewCooldownQuest("skipped", "T", "D", kGirls, cooldown(3600), false);
  int& skipped = Run(factory.WaitingForCooldawnQuestCommandd("skipped"));
  // Writing the field raises no event, so the command learns of the skip at the Raise below.
  Quest("skipped")->GetCooldownParam()->SecondsToUnlock = 0;
  EXPECT_EQ(skipped, 0);
  Quests()->QuestModelChanged().Raise();
  EXPECT_EQ(skipped, 1);
  // Two hours run past the original 3600 seconds, where a timer left behind would finish the
  // command a second time.
  Advance(core::TimeSpan::FromHours(2));
  EXPECT_EQ(skipped, 1);

  // Undone: neither the timer nor a change reaches it.
  Quests()->AddNewCooldownQuest("undone", "T", "D", kGirls, cooldown(10), false);
  auto undone = factory.WaitingForCooldawnQuestCommandd("undone");
  int& undoneDone = Run(undone);
  undone->Undo();
  // Both ways to finish are tried on the undone command: an ended cooldown with a change of the
  // log, then a minute that runs past the original 10 seconds.
  Quest("undone")->GetCooldownParam()->SecondsToUnlock = 0;
  Quests()->QuestModelChanged().Raise();
  Advance(core::TimeSpan::FromMinutes(1));
  EXPECT_EQ(undoneDone, 0);
  EXPECT_EQ(Quests()->QuestModelChanged().Count(), handlers);
}

}  // namespace
}  // namespace scenarios::commands
