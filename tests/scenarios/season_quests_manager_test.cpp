// The season quests: the generator, the seventeen-command chain of one quest, the daily update, the reward
// table along the day, restarts and saved indices from outside.

#include "scenarios/season_quests_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "scenarios/commands/give_reward_command.h"
#include "scenarios/commands/wait_for_npc_click.h"
#include "scenarios/commands/waiting_for_cooldown_quest_command.h"
#include "scenarios/quest_script_fixture.h"

namespace scenarios {
namespace {

using engine::LogLevel;

// Current() reads the saved state afresh on each call, so once a quest has ended it gives the next
// one. A test that wants to check the finished quest has to keep its shared_ptr beforehand.
class SeasonQuestsTest : public testing::QuestScriptFixture {
 protected:
  SeasonQuestState& Season() { return State().SeasonQuestState; }
  std::shared_ptr<SeasonQuest> Current() { return Season().CurrentSeasonQuest; }
  world::InteractiveObjectID Person() { return Current()->InteractiveObjectID; }

  void SwitchOn() { SeasonQuests()->IsActivated(true); }
  // Plays the current quest from its tap on the person (State 2) to the given state.
  void PlayTo(int state) {
    // The loop holds on to the quest it began with, because finishing it puts another one into
    // Current(). PlayTo(17) therefore ends at the change of quest and does not play into the next.
    // The state reached may lie beyond the one asked for: PlayTo(11) stops at 13, since the
    // commands at 11 and 12 do not wait.
    const std::shared_ptr<SeasonQuest> quest = Current();
    const std::string id = quest->Id;
    while (Current() == quest && quest->State < state) {
      // State is the index of the command the chain is at, and the cases are the commands that
      // wait: taps at 2 and 13, dialogues at 4 and 7, the collecting at 6 and the cooldown at 10.
      // A change to the chain's order has to be followed here.
      switch (Current()->State) {
        case 2:
        case 13: Tap(Person()); break;
        case 4:
        case 7: dialogue->Continue(); break;
        case 6: {
          for (const auto& target : Quest(id)->GetCollectibleParams())
            GiveCards(groups->GetByID(target->CollectItemName)->ItemsId.front(), target->NeedToCollect);
          Tap(Person());
          break;
        }
        case 10: Advance(core::TimeSpan::FromSeconds(Quest(id)->GetCooldownParam()->SecondsToUnlock + 1)); break;
        // FAIL returns from PlayTo, which ends a loop that could not move on, and it compiles only
        // in a function returning void. The calling test carries on.
        default: FAIL() << "the quest stopped at state " << Current()->State;
      }
    }
  }
  int completed = 0;
  void CountCompletions() {
    // The handler belongs to the manager of the moment, which is why a test subscribes again after
    // Restart().
    SeasonQuests()->QuestComplete += [this] { ++completed; };
  }
};

TEST_F(SeasonQuestsTest, SwitchingOnInANewGameStartsAQuestAtOnce) {
  CountCompletions();
  SwitchOn();
  ASSERT_NE(Current(), nullptr);
  // Commands 0 and 1, the message and the text quest, do not wait, so the chain comes to rest at
  // once on the tap at index 2.
  EXPECT_EQ(Current()->State, 2);
  EXPECT_TRUE(Person() == kGirls || Person() == kGuide);
  EXPECT_EQ(Season().QuestCounter, 0);
  // The update moment just passed: the next 04:00 UTC minus one day.
  EXPECT_EQ(Season().LastUpdate, app::testing::Utc(2026, 5, 1, 4));
  const std::string id = Current()->Id;
  ASSERT_NE(Quest(id), nullptr);
  EXPECT_EQ(Quest(id)->GetQuestType(), progress::QuestType::TextDescription);
  EXPECT_EQ(Quest(id)->GetQuestTitle(), id + "_first_title");
  ASSERT_TRUE(State().Messages.contains(id));
  EXPECT_EQ(State().Messages.at(id)->Sender, core::EnumName(Person()));
  EXPECT_EQ(State().Messages.at(id)->Text, id + "_first_message");
  EXPECT_EQ(Objects()->ListenerCount(Person()), 1u);
  EXPECT_EQ(completed, 0);
}

TEST_F(SeasonQuestsTest, TheSeventeenCommandsInTheirOrder) {
  SwitchOn();
  const auto& commands = SeasonQuests()->CurrentChain()->Commands();
  // The saved State is a position in this list. Inserting or moving a command changes where a
  // saved quest resumes, and the numbers used throughout these tests.
  const std::vector<std::string> expected = {"AddMessageToPlayer",
                                             "AddTextQuestCommand",
                                             "WaitForNpcClick",
                                             "RemoveMessageFromPlayer",
                                             "ShowDialogCommand",
                                             "AddQuestBySeasonQuestTemplate",
                                             "WaitForCompleteQuest",
                                             "ShowDialogCommand",
                                             "PassQuest",
                                             "AddWaitingQuestCommand",
                                             "WaitingForCooldownQuestCommand",
                                             "ChangeQuestCommand",
                                             "AddMessageToPlayer",
                                             "WaitForNpcClick",
                                             "RemoveMessageFromPlayer",
                                             "RemoveQuestCommand",
                                             "GiveRewardCommand"};
  ASSERT_EQ(commands.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& made = *commands[i];
    EXPECT_EQ(engine::TypeName(std::type_index(typeid(made))), "scenarios::commands::" + expected[i]) << i;
  }
}

TEST_F(SeasonQuestsTest, OneQuestRunsToItsRewardAndTheNextFollowsWithTheNextRow) {
  CountCompletions();
  SwitchOn();
  const std::string id = Current()->Id;
  const auto first = Current();
  PlayTo(5);
  EXPECT_EQ(dialogue->shown.size(), 1u);
  EXPECT_FALSE(State().Messages.contains(id));
  PlayTo(7);
  EXPECT_EQ(Quest(id)->GetQuestType(), progress::QuestType::Collect);
  PlayTo(11);
  // The cards were handed in; the wait took row 0 of the table.
  EXPECT_TRUE(items->Cards().GetInventoryIdsExist().empty());
  EXPECT_EQ(first->RewardIndex, 0);
  EXPECT_EQ(Quest(id)->GetQuestDescription(), id + "_after_cooldown");
  EXPECT_EQ(State().Messages.at(id)->Text, id + "_after_cooldown");
  const std::int32_t soft = Wallet()->GetCurrentCurrency(app::CurrencyType::Soft);
  PlayTo(17);
  EXPECT_EQ(first->State, 17);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Wallet()->GetCurrentCurrency(app::CurrencyType::Soft) - soft, 250);
  EXPECT_EQ(popup->rewards, (std::vector<std::string>{"Soft 250"}));
  EXPECT_EQ(statistics->sink->events, std::vector<std::string>{"SeasonQuest_Reward soft=250"});
  // The next quest is running, its message and text quest already there.
  ASSERT_NE(Current(), first);
  EXPECT_EQ(Current()->State, 2);
  // Counter 0 gave row 0; the finished quest raised it to 1, the row the next wait takes.
  EXPECT_EQ(Season().QuestCounter, 1);
  EXPECT_TRUE(State().Messages.contains(Current()->Id));
  PlayTo(11);
  EXPECT_EQ(Current()->RewardIndex, 1);
}

TEST_F(SeasonQuestsTest, TheFourthAndLaterQuestsOfADayUseTheLastRow) {
  SwitchOn();
  std::vector<std::int32_t> rows;
  for (int quest = 0; quest < 5; ++quest) {
    PlayTo(11);
    rows.push_back(Current()->RewardIndex);
    PlayTo(17);
  }
  // The counter goes 0, 1, 2 and then stays at 2, the last row's index, so it does not run past
  // the table.
  EXPECT_EQ(rows, (std::vector<std::int32_t>{0, 1, 2, 2, 2}));
  EXPECT_EQ(Season().QuestCounter, 2);
}

TEST_F(SeasonQuestsTest, TheDailyUpdateRestartsTheTableFromTheRunningQuestsState) {
  struct Case {
    int state;
    std::int32_t counter;
    std::int32_t nextRow;
  };
  // The states a quest rests in around its waiting quest (index 9): 7 before it, 10 and 13 after.
  for (const Case& c : std::vector<Case>{{2, 0, 1}, {7, 0, 1}, {10, -1, 0}, {13, -1, 0}}) {
    SCOPED_TRACE(c.state);
    Season() = SeasonQuestState{};
    State().Quests.clear();
    State().Messages.clear();
    Restart();
    SwitchOn();
    PlayTo(11);
    PlayTo(17);
    Season().QuestCounter = 2;
    PlayTo(c.state);
    SeasonQuests()->UpdateQuests();
    EXPECT_EQ(Season().QuestCounter, c.counter);
    // Finishing the quest adds one to the counter. Before its waiting quest the running one has
    // yet to take a row, so 0 lets it use row 0 and the next gets row 1. Afterwards its row is
    // already taken, so -1 becomes 0 and the next quest starts the table.
    PlayTo(17);
    PlayTo(11);
    EXPECT_EQ(Current()->RewardIndex, c.nextRow);
  }
}

TEST_F(SeasonQuestsTest, SwitchingOnAgainKeepsOneOfEveryHandler) {
  CountCompletions();
  SwitchOn();
  SwitchOn();
  SwitchOn();
  SeasonQuests()->Initialize();  // a resume while active
  auto& timer = *SeasonQuests()->QuestTimer;
  EXPECT_EQ(timer.OnUpdateQuests.Count(), 1u);
  EXPECT_EQ(SeasonQuests()->CurrentChain()->OnQuestComplete.Count(), 1u);
  EXPECT_EQ(Objects()->ListenerCount(Person()), 1u);
  EXPECT_EQ(State().Quests.size(), 1u);
  EXPECT_EQ(State().Messages.size(), 1u);
  PlayTo(17);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Current()->State, 2);
}

TEST_F(SeasonQuestsTest, SwitchingOffAbortsTheQuestWhichStaysCurrentAtItsStart) {
  SwitchOn();
  PlayTo(7);
  const auto quest = Current();
  SeasonQuests()->IsActivated(false);
  EXPECT_FALSE(State().ActivateSeasonQuestGenerator);
  EXPECT_EQ(Current(), quest);
  EXPECT_EQ(quest->State, 0);
  EXPECT_TRUE(State().Quests.empty());
  EXPECT_EQ(Objects()->ListenerCount(Person()), 0u);
  // Switched on again, it starts over from its first command.
  SwitchOn();
  EXPECT_EQ(Current(), quest);
  EXPECT_EQ(quest->State, 2);
  EXPECT_EQ(Objects()->ListenerCount(Person()), 1u);
}

TEST_F(SeasonQuestsTest, ARestartWhileWaitingRunsOnlyTheWaitAgain) {
  SwitchOn();
  PlayTo(10);
  // The collected cards were already handed in at 6. These new ones could be taken if earlier
  // commands ran again, so the unchanged inventory and quantity show that only the wait was
  // resumed.
  GiveCards("owl_2", 3);
  const auto inventory = items->Cards().GetInventoryIdsExist();
  const std::string id = Current()->Id;
  Restart();
  SeasonQuests();
  EXPECT_EQ(Current()->State, 10);
  EXPECT_EQ(items->Cards().GetInventoryIdsExist(), inventory);
  EXPECT_EQ(items->Cards().GetQuantity("owl_2"), 3);
  EXPECT_EQ(Quest(id)->GetQuestType(), progress::QuestType::WaitTime);

  // The game closed past the end of the wait: the start-up finishes it.
  clock->Advance(core::TimeSpan::FromSeconds(61));
  Restart();
  SeasonQuests();
  // Row 0 waits 60 seconds, so 61 has passed the end. With the wait over, commands 11 and 12 run
  // and the chain rests at 13.
  EXPECT_EQ(Current()->State, 13);
  EXPECT_EQ(items->Cards().GetQuantity("owl_2"), 3);
}

TEST_F(SeasonQuestsTest, ARestartResumesTheSavedQuestAlsoWithTheGeneratorOff) {
  SwitchOn();
  // The flag is changed directly in the save, because IsActivated(false) would abort the quest
  // this test wants to resume.
  State().ActivateSeasonQuestGenerator = false;
  Restart();
  SeasonQuests();
  EXPECT_EQ(Current()->State, 2);
  EXPECT_EQ(Objects()->ListenerCount(Person()), 1u);
  EXPECT_EQ(State().Quests.size(), 1u);
}

TEST_F(SeasonQuestsTest, SavedStatesOutOfRangeAreReadSoundly) {
  CountCompletions();
  SwitchOn();
  const auto quest = Current();
  quest->State = -3;
  Restart();
  CountCompletions();
  SeasonQuests();
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "is below 0"));
  EXPECT_EQ(Current(), quest);
  EXPECT_EQ(quest->State, 2);

  // 40 is brought down to 17, one past the last index 16: the quest counts as finished, and the
  // next one starts.
  quest->State = 40;
  Restart();
  SeasonQuests();
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "is past the last command"));
  EXPECT_EQ(quest->State, 17);
  ASSERT_NE(Current(), quest);
  EXPECT_EQ(Current()->State, 2);

  // Negative numbers fall back to row 0, with its 60 seconds and 250 soft. The finished quest then
  // leaves the counter at 0, where simply adding one would give -6.
  Season().QuestCounter = -7;
  Current()->RewardIndex = -2;
  PlayTo(10);
  EXPECT_EQ(Quest(Current()->Id)->GetCooldownParam()->SecondsToUnlock, 60);
  const std::int32_t soft = Wallet()->GetCurrentCurrency(app::CurrencyType::Soft);
  PlayTo(17);
  EXPECT_EQ(Wallet()->GetCurrentCurrency(app::CurrencyType::Soft) - soft, 250);
  EXPECT_EQ(Season().QuestCounter, 0);
}

TEST_F(SeasonQuestsTest, ASavedQuestWithoutDialogueLinesShowsTheEmptyKeyAndGoesOn) {
  SwitchOn();
  Current()->Dialog.clear();
  Restart();
  SeasonQuests();
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "has no Dialog line"));
  PlayTo(5);
  EXPECT_EQ(dialogue->shown.back(), std::string(core::EnumName(Person())) + ": ");
}

TEST_F(SeasonQuestsTest, TheLinesAreDrawnAnewAtEveryStart) {
  seasonDb->SetSeasonQuests({Template("sq_a", 1)});
  auto& quest = *seasonDb->AllSeasonQuests()[0].Quest;
  for (int i = 2; i <= 8; ++i) quest.Dialog.push_back("sq_a_ask_" + std::to_string(i));
  SwitchOn();
  std::set<std::string> lines;
  for (int run = 0; run < 12; ++run) {
    Restart();
    SeasonQuests();
    PlayTo(5);
    lines.insert(dialogue->shown.back());
    // Set back to the tap at 2, the quest passes its first dialogue again in the next run;
    // otherwise the restart would resume it at 6.
    Current()->State = 2;
    State().Quests.clear();
  }
  // If the draw is even over just the seven keys added above, the chance that twelve runs show two
  // or fewer of them is about six in a million, so a correct random draw practically always
  // passes, while a fixed line fails.
  EXPECT_GT(lines.size(), 2u);
}

TEST_F(SeasonQuestsTest, WithoutACharacterForSeasonQuestsTheTemplatesPersonGives) {
  for (auto& npc : npcs->Npces) npc.CanGenerateSeasonQuest = false;
  SwitchOn();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find NPC with \"CanGenerateSeasonQuest\" flag"));
  EXPECT_EQ(Person(), world::InteractiveObjectID::NPC_Tirelle);
}

TEST_F(SeasonQuestsTest, WithoutTemplatesEveryActivationLogsAndDoesNothing) {
  seasonDb->SetSeasonQuests({});
  SwitchOn();
  SwitchOn();
  EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"[SeasonQuestsManager] no season quests",
                                                                     "[SeasonQuestsManager] no season quests"}));
  EXPECT_EQ(Current(), nullptr);

  // A null shared_ptr means there is no database at all, a different case from the empty list
  // above, and it has to give the same log line.
  Container().RegisterInstance(std::shared_ptr<app::SeasonQuestsDB>());
  Restart();
  Container().RegisterInstance(std::shared_ptr<app::SeasonQuestsDB>());
  SwitchOn();
  EXPECT_EQ(log.Messages(LogLevel::Error).back(), "[SeasonQuestsManager] no season quests");
  EXPECT_EQ(Current(), nullptr);
}

TEST_F(SeasonQuestsTest, AnEmptyRewardTableKeepsTheCounterAtZero) {
  SwitchOn();
  // The quest rests at 2 here, before it takes a row at index 9, so it meets the empty table both
  // for its wait and for its reward.
  seasonDb->TimeRewardCoupleTable.clear();
  const std::int32_t soft = Wallet()->GetCurrentCurrency(app::CurrencyType::Soft);
  PlayTo(17);
  EXPECT_EQ(Season().QuestCounter, 0);
  EXPECT_EQ(Wallet()->GetCurrentCurrency(app::CurrencyType::Soft), soft);
  EXPECT_TRUE(popup->rewards.empty());
}

TEST_F(SeasonQuestsTest, TheDailyUpdateComesOncePerInitialize) {
  SwitchOn();
  // Switched on in a new game, the update came at once and no timer is left.
  Season().QuestCounter = 2;
  Advance(core::TimeSpan::FromDays(2));
  EXPECT_EQ(Season().QuestCounter, 2);

  // A start less than a day after the last update arms the timer for the next update moment, once.
  clock->Set(app::testing::Utc(2026, 5, 1, 10));
  Restart();
  SeasonQuests();
  // From 10:00, 18 hours end exactly at the next 04:00, where the update is not yet expected; an
  // hour later it is. The counter becomes 0 and not -1 because the running quest still rests at 2.
  // LastUpdate holds the update moment itself, not the time it was carried out.
  Advance(core::TimeSpan::FromHours(18));
  EXPECT_EQ(Season().QuestCounter, 2);
  Advance(core::TimeSpan::FromHours(1));
  EXPECT_EQ(Season().QuestCounter, 0);
  EXPECT_EQ(Season().LastUpdate, app::testing::Utc(2026, 5, 2, 4));
  Season().QuestCounter = 2;
  Advance(core::TimeSpan::FromDays(2));
  EXPECT_EQ(Season().QuestCounter, 2);
}

}  // namespace
}  // namespace scenarios
