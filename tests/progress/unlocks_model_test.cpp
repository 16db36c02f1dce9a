/*
 * Drives the unlock model through whole lifecycles and checks the saved records, the wallet, the
 * inventory, the phone messages and the events it raises. The design tables, and any saved records
 * a test wants, must be in place before Start(), because resolving the models there reads both.
 * After that a test calls the model directly and moves the stepped clock with Advance(), which
 * also fires the timers that came due. The record in the save is the state shared by the model and
 * the test, so tests both read it and write it to set up a situation. The order of events matters
 * as much as their number, so most tests compare the journal as a whole.
 */
#include "progress/unlocks_model.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/definitions/project_settings_db.h"
#include "engine/log.h"
#include "tests/progress/unlocks_fixture.h"

namespace progress {
namespace {

using app::UnlockID;
using engine::LogLevel;
using Strings = std::vector<std::string>;

// The park gate (100 soft, 30 minutes, three cards of a group and two of an item, with a message), an open
// city, the forest (no price, no wait) and the labyrinth (no message); every event of the model in one journal.
class UnlocksModelTest : public ::testing::Test, protected testing::UnlocksFixture {
 protected:
  // Records missing from the save are added in the order of these entries, so reordering them
  // breaks the start-up test and the cheat test. The city is the one entry marked as initially
  // unlocked, which is why its new record is Complete and not Available.
  UnlocksModelTest() {
    groups->CollectibleGroups = {scenarios::testing::Group("owl", app::CollectibleGroupType::Familiars,
                                                           {"owl_1", "owl_2", "owl_3"})};
    DesignUnlock(UnlockID::UL_City, 0, 0, {}, "", true);
    DesignUnlock(UnlockID::UL_City_ParkGate, 100, 30, {{"owl", 3}, {"fern", 2}}, "The gate is open");
    DesignUnlock(UnlockID::UL_Forest, 0, 0, {}, "The forest waits");
    DesignUnlock(UnlockID::UL_Park_Labyrinth, 10, 5);
    DesignObject(world::InteractiveObjectID::UL_City, UnlockID::UL_City);
    DesignObject(world::InteractiveObjectID::UL_City_ParkGate, UnlockID::UL_City_ParkGate);
    DesignObject(world::InteractiveObjectID::UL_Forest, UnlockID::UL_Forest);
    DesignObject(world::InteractiveObjectID::UL_Park_LabirynthGate, UnlockID::UL_Park_Labyrinth);
  }

  // Call it after Start(): Unlocks() resolves the model, and doing that first would bypass the
  // order Start() keeps. The handlers look the state up at the moment of the event, so a journal
  // line tells whether the event came before or after the record changed.
  void Listen() {
    UnlocksModel& unlocks = Unlocks();
    // The message count is part of the line so that a start which has already finished can be told
    // from one that still waits.
    unlocks.UnlockStarted += [this](UnlockID id) {
      journal.push_back("started " + core::EnumToString(id) + " " + core::EnumToString(Unlocks().GetUnlockState(id)) +
                        " messages " + std::to_string(Messages().Messages().size()));
    };
    unlocks.UnlockFinished += [this](UnlockID id) {
      journal.push_back("finished " + core::EnumToString(id) + " " + core::EnumToString(Unlocks().GetUnlockState(id)));
    };
    unlocks.UnlockComplete() += [this](UnlockID id) { journal.push_back("complete " + core::EnumToString(id)); };
    unlocks.CurrencySoftSpent += [this](std::int32_t amount) { journal.push_back("spent " + std::to_string(amount)); };
  }
  void StartListening() {
    Start();
    Listen();
  }
  // The gate's three owls are covered only by both items together: one owl_1 and two of the five
  // owl_2, which leaves three owl_2. The ferns match the need exactly. Each call adds to what is
  // held and does not reset it.
  void HoldGateCards() {
    Inventory().Add("owl_1", 1);
    Inventory().Add("owl_2", 5);
    Inventory().Add("fern", 2);
  }
  UnlockState State(UnlockID id) { return Unlocks().GetUnlockState(id); }

  Strings journal;
};

TEST_F(UnlocksModelTest, StartUpAddsARecordPerDesignEntryAndNeverChangesExistingOnes) {
  // A saved gate that waits, and a saved record whose design entry is gone.
  auto gate = std::make_shared<UnlocksState>();
  gate->ID = UnlockID::UL_City_ParkGate;
  gate->UnlockState = UnlockState::Finished;
  auto gone = std::make_shared<UnlocksState>();
  gone->ID = UnlockID::UL_City_Pier;
  gone->UnlockState = UnlockState::Available;
  // The save has to be filled before Start(), since start-up compares it with the design.
  save->state.Unlocks = {gate, gone};
  Start();

  // Two saved records plus three added: the gate is in both the save and the design and gets no
  // second record, and the pier stays although no design entry names it.
  ASSERT_EQ(save->state.Unlocks.size(), 5u);
  EXPECT_EQ(save->state.Unlocks[0], gate);
  EXPECT_EQ(gate->UnlockState, UnlockState::Finished);
  EXPECT_EQ(save->state.Unlocks[1], gone);
  struct Case {
    UnlockID id;
    UnlockState state;
  };
  const std::vector<Case> added = {{UnlockID::UL_City, UnlockState::Complete},
                                   {UnlockID::UL_Forest, UnlockState::Available},
                                   {UnlockID::UL_Park_Labyrinth, UnlockState::Available}};
  // The offset of 2 skips the saved records, as new ones go to the end of the list.
  for (std::size_t i = 0; i < added.size(); ++i) {
    const auto& record = *save->state.Unlocks[i + 2];
    EXPECT_EQ(record.ID, added[i].id);
    EXPECT_EQ(record.UnlockState, added[i].state);
    EXPECT_EQ(record.CompleteDateTime, core::DateTime::MinValue());
  }
  // The model works on the game state's own list.
  EXPECT_EQ(&Unlocks().GetUnlockStates(), &save->state.Unlocks);
}

TEST_F(UnlocksModelTest, AnUnlockWithoutARecordReadsAsCompleteAlsoInTheFlagsOfAllCompletedOnes) {
  Start();
  EXPECT_EQ(State(UnlockID::UL_Forest_Swamp), UnlockState::Complete);
  // Without an argument the call returns one flag value that combines all completed unlocks.
  const UnlockID completed = Unlocks().GetUnlockState();
  // Designed and Complete, or without a record: in; designed and not Complete: out.
  EXPECT_TRUE(core::HasFlag(completed, UnlockID::UL_City));
  EXPECT_TRUE(core::HasFlag(completed, UnlockID::UL_Forest_Swamp));
  EXPECT_TRUE(core::HasFlag(completed, UnlockID::UL_Attic));
  EXPECT_FALSE(core::HasFlag(completed, UnlockID::UL_City_ParkGate));
  EXPECT_FALSE(core::HasFlag(completed, UnlockID::UL_Forest));
  // The record is changed behind the model's back, with no event, to show that the flags follow
  // the records at each call.
  UnlocksState& gate = *UnlockRecord(UnlockID::UL_City_ParkGate);
  gate.UnlockState = UnlockState::Complete;
  EXPECT_TRUE(core::HasFlag(Unlocks().GetUnlockState(), UnlockID::UL_City_ParkGate));
}

TEST_F(UnlocksModelTest, AStartPaysTakesGroupCardsOneAtATimeAndWaitsItsMinutes) {
  StartListening();
  Wallet(500, 0);
  HoldGateCards();
  ASSERT_TRUE(Unlocks().CheckIfHasEnoughCurrency(UnlockID::UL_City_ParkGate));
  ASSERT_TRUE(Unlocks().CheckIfHasEnoughCollectables(UnlockID::UL_City_ParkGate));
  Unlocks().StartUnlock(UnlockID::UL_City_ParkGate);

  // 500 held less the gate's price of 100.
  EXPECT_EQ(Soft(), 400);
  // Three group cards: one of the first item held, then two of the second; the item two at once.
  EXPECT_EQ(Inventory().GetQuantity("owl_1"), 0);
  EXPECT_EQ(Inventory().GetQuantity("owl_2"), 3);
  EXPECT_EQ(Inventory().GetQuantity("fern"), 0);
  EXPECT_EQ(journal, (Strings{"spent 100", "started UL_City_ParkGate InProgress messages 0"}));
  // The clock has not moved since the start, so the end is exactly 30 minutes from now, or 1800
  // seconds.
  EXPECT_EQ(UnlockRecord(UnlockID::UL_City_ParkGate)->CompleteDateTime, clock->CurrentTimeUtc().AddMinutes(30));
  EXPECT_EQ(Unlocks().GetUnlockSecondsTillFinish(UnlockID::UL_City_ParkGate), 1800);

  journal.clear();
  // One second short of the 1800 nothing may happen; the next step brings the total to 1800.5,
  // just past the end.
  Advance(1799);
  EXPECT_EQ(State(UnlockID::UL_City_ParkGate), UnlockState::InProgress);
  EXPECT_TRUE(journal.empty());
  Advance(1.5);
  // UnlockFinished comes before the record turns Finished.
  EXPECT_EQ(journal, (Strings{"finished UL_City_ParkGate InProgress"}));
  EXPECT_EQ(State(UnlockID::UL_City_ParkGate), UnlockState::Finished);
  // The message id is the unlock's enum name with "finished" appended, without a separator.
  EXPECT_EQ(MessageIds(), (Strings{"UL_City_ParkGatefinished"}));
  const auto message = Messages().Messages().front();
  EXPECT_EQ(message->Sender, "");
  EXPECT_EQ(message->Status, RecencyStatus::New);
  EXPECT_EQ(message->Text, "The gate is open");
}

TEST_F(UnlocksModelTest, WhileOneUnlockWaitsOrAwaitsCompletionNoOtherCanStart) {
  Start();
  Wallet(500, 0);
  HoldGateCards();
  Unlocks().StartUnlock(UnlockID::UL_Park_Labyrinth);
  // The state is written into the record directly, so both blocking states are tried without
  // waiting for the timer. The gate itself is affordable, with 490 coins and all its cards held,
  // so the refusals come only from the labyrinth.
  for (const UnlockState waiting : {UnlockState::InProgress, UnlockState::Finished}) {
    UnlockRecord(UnlockID::UL_Park_Labyrinth)->UnlockState = waiting;
    EXPECT_FALSE(Unlocks().CheckIfHasEnoughCurrency(UnlockID::UL_City_ParkGate)) << core::EnumToString(waiting);
    EXPECT_FALSE(Unlocks().CheckIfHasEnoughCollectables(UnlockID::UL_City_ParkGate)) << core::EnumToString(waiting);
    Unlocks().StartUnlock(UnlockID::UL_City_ParkGate);
    EXPECT_EQ(State(UnlockID::UL_City_ParkGate), UnlockState::Available) << core::EnumToString(waiting);
    // 500 less the labyrinth's 10; a gate start that slipped through would leave 390.
    EXPECT_EQ(Soft(), 490) << core::EnumToString(waiting);
  }
}

TEST_F(UnlocksModelTest, AStartWithoutTheCoinsOrTheCardsChangesNothing) {
  Start();
  struct Case {
    std::int32_t soft;
    bool cards;
  };
  // The case without cards must come first, because cards added in one case are still held in the
  // next. The second case has every card but 99 coins, one below the price.
  for (const Case c : {Case{500, false}, Case{99, true}}) {
    Wallet(c.soft, 0);
    if (c.cards) HoldGateCards();
    Unlocks().StartUnlock(UnlockID::UL_City_ParkGate);
    EXPECT_EQ(State(UnlockID::UL_City_ParkGate), UnlockState::Available) << c.soft;
    EXPECT_EQ(Soft(), c.soft);
  }
  // The start refused for coins must not have taken cards either: a paid one would leave three.
  EXPECT_EQ(Inventory().GetQuantity("owl_2"), 5);
}

TEST_F(UnlocksModelTest, AFreeUnlockOfNoMinutesFinishesAndAddsItsMessageBeforeItsStart) {
  StartListening();
  Wallet(7, 0);
  engine::LogCapture log;
  // With no minutes to wait, the finish runs inside StartUnlock. The journal therefore has the
  // finish first, and by the time the start is raised the record is Finished and the message is on
  // the phone. The spent event is still raised, with 0.
  Unlocks().StartUnlock(UnlockID::UL_Forest);
  EXPECT_EQ(journal, (Strings{"finished UL_Forest InProgress", "spent 0", "started UL_Forest Finished messages 1"}));
  EXPECT_EQ(Soft(), 7);
  // The wallet was not asked to spend 0.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(UnlocksModelTest, SecondsTillFinishTruncateAndAnUnstartedRecordClampsInsteadOfWrapping) {
  Start();
  UnlocksState& gate = *UnlockRecord(UnlockID::UL_City_ParkGate);
  // An unstarted record holds the minimum date, so the distance to the clock is far below what 32
  // bits can hold and has to stop at the lowest value.
  EXPECT_EQ(Unlocks().GetUnlockSecondsTillFinish(UnlockID::UL_City_ParkGate), std::numeric_limits<std::int32_t>::min());
  struct Case {
    std::int64_t ms;
    std::int32_t seconds;
  };
  // Fractions are cut toward zero on both sides: 59.9 gives 59, and -2.5 gives -2, not -3.
  // Anything under a second reads as 0, which is what makes a late skip free.
  for (const Case c : {Case{59'900, 59}, Case{-2'500, -2}, Case{400, 0}, Case{1'000, 1}}) {
    gate.CompleteDateTime = clock->CurrentTimeUtc().AddMilliseconds(c.ms);
    EXPECT_EQ(Unlocks().GetUnlockSecondsTillFinish(UnlockID::UL_City_ParkGate), c.seconds) << c.ms;
  }
  gate.CompleteDateTime = core::DateTime::MaxValue();
  EXPECT_EQ(Unlocks().GetUnlockSecondsTillFinish(UnlockID::UL_City_ParkGate), std::numeric_limits<std::int32_t>::max());
}

TEST_F(UnlocksModelTest, TheWindowSkipChargesThePriceOfTheWholeSecondsLeftAndTheOldTimerThenDoesNothing) {
  StartListening();
  Wallet(500, 0);
  HoldGateCards();
  Unlocks().StartUnlock(UnlockID::UL_City_ParkGate);
  // 59.9 seconds are left, which count as 59 whole seconds for the price.
  Advance(1800 - 59.9);
  const std::int32_t price = app::ProjectSettingsDB::GetHardCountBySeconds(59);
  ASSERT_GT(price, 0);

  // One below the price: nothing at all.
  Wallet(400, price - 1);
  journal.clear();
  Unlocks().SkipUnlockWaiting(UnlockID::UL_City_ParkGate);
  EXPECT_EQ(State(UnlockID::UL_City_ParkGate), UnlockState::InProgress);
  EXPECT_EQ(Hard(), price - 1);
  EXPECT_TRUE(journal.empty());

  // Three gems over the price, so the rest shows that exactly the price was charged.
  Wallet(400, price + 3);
  Unlocks().SkipUnlockWaiting(UnlockID::UL_City_ParkGate);
  EXPECT_EQ(Hard(), 3);
  EXPECT_EQ(State(UnlockID::UL_City_ParkGate), UnlockState::Finished);
  EXPECT_EQ(journal, (Strings{"finished UL_City_ParkGate InProgress"}));

  // The timer armed at the start fires into nothing.
  journal.clear();
  // Two minutes take the clock past the original end, so the timer comes due on a record that is
  // already Finished. A second finish would show up as a journal line or another message.
  Advance(120);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(State(UnlockID::UL_City_ParkGate), UnlockState::Finished);
  EXPECT_EQ(MessageIds(), (Strings{"UL_City_ParkGatefinished"}));
}

TEST_F(UnlocksModelTest, ASkipUnderASecondFinishesFreeAndASkipOfNoWaitingUnlockFinishesNothing) {
  StartListening();
  Wallet(500, 0);
  Unlocks().StartUnlock(UnlockID::UL_Park_Labyrinth);
  // The labyrinth waits 300 seconds, so half a second is left and truncates to 0. No gems are
  // held, so the skip can only work if it is free.
  Advance(300 - 0.5);
  engine::LogCapture log;
  // The gate does not wait: its skip must not finish the labyrinth's wait.
  Unlocks().SkipUnlockWaiting(UnlockID::UL_City_ParkGate);
  EXPECT_EQ(State(UnlockID::UL_Park_Labyrinth), UnlockState::InProgress);
  Unlocks().SkipUnlockWaiting(UnlockID::UL_Park_Labyrinth);
  EXPECT_EQ(State(UnlockID::UL_Park_Labyrinth), UnlockState::Finished);
  // No "can't spend 0" from the wallet, and no message: the labyrinth has none.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_TRUE(MessageIds().empty());
}

TEST_F(UnlocksModelTest, SkipsOfAnUnlockWithoutARecordLogTheirErrorAndChangeNothing) {
  StartListening();
  // The 50 gems are there so that a wrong charge would be seen.
  Wallet(0, 50);
  engine::LogCapture log;
  Unlocks().SkipUnlockWaiting(UnlockID::UL_Forest_Swamp);
  // The same skip arriving from the quest log, through the bridge's event. Each of the two routes
  // logs the error once, hence two equal lines.
  Bridge().UnlockQuestSkipped.Raise(UnlockID::UL_Forest_Swamp);
  EXPECT_EQ(log.Messages(LogLevel::Error), (Strings{"Can't find saved state for unlock with ID=UL_Forest_Swamp",
                                                    "Can't find saved state for unlock with ID=UL_Forest_Swamp"}));
  EXPECT_EQ(Hard(), 50);
  EXPECT_TRUE(journal.empty());
}

TEST_F(UnlocksModelTest, CompletionRemovesTheMessageRaisesItsEventAndPlaysTheUnlockVideo) {
  StartListening();
  Wallet(500, 0);
  HoldGateCards();
  Unlocks().StartUnlock(UnlockID::UL_City_ParkGate);
  // One second past the 1800, so the gate is Finished and its message is there to be removed.
  Advance(1801);
  journal.clear();
  engine::LogCapture log;
  Unlocks().CompleteUnlock(UnlockID::UL_City_ParkGate);
  EXPECT_EQ(State(UnlockID::UL_City_ParkGate), UnlockState::Complete);
  EXPECT_TRUE(MessageIds().empty());
  EXPECT_EQ(journal, (Strings{"complete UL_City_ParkGate"}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Video] Play video by name: UnlockArea.mp4"));
  // Nothing paid is given back.
  EXPECT_EQ(Soft(), 400);
}

TEST_F(UnlocksModelTest, ACompletionWithoutAMessageStillRaisesAndPlays) {
  StartListening();
  Wallet(500, 0);
  Unlocks().StartUnlock(UnlockID::UL_Park_Labyrinth);
  Advance(301);
  EXPECT_TRUE(MessageIds().empty());
  journal.clear();
  engine::LogCapture log;
  // The labyrinth has an empty quest message, so its finish added nothing to the phone and the
  // completion finds nothing to remove. The event and the video must not depend on that.
  Unlocks().CompleteUnlock(UnlockID::UL_Park_Labyrinth);
  EXPECT_EQ(journal, (Strings{"complete UL_Park_Labyrinth"}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Video] Play video by name: UnlockArea.mp4"));
}

TEST_F(UnlocksModelTest, ForceCompleteKeepsTheMessagePlaysNoVideoAndLeavesTheTimerToFireIntoNothing) {
  StartListening();
  Wallet(500, 0);
  HoldGateCards();
  Unlocks().StartUnlock(UnlockID::UL_City_ParkGate);
  Unlocks().StartUnlock(UnlockID::UL_Park_Labyrinth);  // refused: the gate waits
  engine::LogCapture log;
  journal.clear();
  Unlocks().ForceCompleteUnlock(UnlockID::UL_City_ParkGate);
  Unlocks().ForceCompleteUnlock(UnlockID::UL_Forest_Swamp);  // no record: nothing
  EXPECT_EQ(journal, (Strings{"complete UL_City_ParkGate"}));
  // The timer armed by the start comes due now, but the record is already Complete, so neither a
  // finish nor a message follows.
  Advance(1801);
  EXPECT_EQ(journal, (Strings{"complete UL_City_ParkGate"}));
  EXPECT_FALSE(log.ContainsSubstring(LogLevel::Info, "[Video]"));

  // A finished unlock keeps its phone message.
  Unlocks().StartUnlock(UnlockID::UL_Forest);
  Unlocks().ForceCompleteUnlock(UnlockID::UL_Forest);
  EXPECT_EQ(State(UnlockID::UL_Forest), UnlockState::Complete);
  EXPECT_EQ(MessageIds(), (Strings{"UL_Forestfinished"}));
}

TEST_F(UnlocksModelTest, TheUnlockAllCheatRaisesForEveryRecordInListOrderAlsoForCompleteOnes) {
  StartListening();
  Unlocks().DEBUG_UnlockAll();
  // The city was Complete from start-up and is still announced.
  EXPECT_EQ(journal, (Strings{"complete UL_City", "complete UL_City_ParkGate", "complete UL_Forest",
                              "complete UL_Park_Labyrinth"}));
  for (const auto& record : save->state.Unlocks) EXPECT_EQ(record->UnlockState, UnlockState::Complete);
}

// Each case builds its own fixture, since the start-up under test happens when the models are
// first resolved. The first wait ended an hour before the clock's time and is finished by Start()
// alone. The second has 90 seconds left and needs a newly armed timer, which 91 seconds then bring
// due.
TEST(UnlocksModelStartUpTest, AWaitThatEndedWhileClosedFinishesAndOneStillRunningIsTimed) {
  struct Case {
    std::int64_t secondsLeft;
    UnlockState afterStart;
    double thenAdvance;
    UnlockState afterAdvance;
  };
  for (const Case c : {Case{-3600, UnlockState::Finished, 0, UnlockState::Finished},
                       Case{90, UnlockState::InProgress, 91, UnlockState::Finished}}) {
    testing::UnlocksFixture game;
    game.DesignUnlock(UnlockID::UL_City_ParkGate, 100, 30, {}, "The gate is open");
    game.DesignObject(world::InteractiveObjectID::UL_City_ParkGate, UnlockID::UL_City_ParkGate);
    auto gate = std::make_shared<UnlocksState>();
    gate->ID = UnlockID::UL_City_ParkGate;
    gate->UnlockState = UnlockState::InProgress;
    gate->CompleteDateTime = game.clock->CurrentTimeUtc().AddSeconds(c.secondsLeft);
    game.save->state.Unlocks = {gate};
    game.Start();
    EXPECT_EQ(gate->UnlockState, c.afterStart) << c.secondsLeft;
    game.Advance(c.thenAdvance);
    EXPECT_EQ(gate->UnlockState, c.afterAdvance) << c.secondsLeft;
    // Both ways of finishing leave exactly one message, also the one that ran during start-up.
    EXPECT_EQ(game.MessageIds(), (Strings{"UL_City_ParkGatefinished"})) << c.secondsLeft;
  }
}

}  // namespace
}  // namespace progress
