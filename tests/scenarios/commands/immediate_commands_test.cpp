// The immediate commands: each finishes inside Execute, and each Undo is safe without an Execute.

#include <gtest/gtest.h>

#include "scenarios/commands/quest_commands.h"
#include "scenarios/quest_script_fixture.h"

namespace scenarios::commands {
namespace {

using progress::QuestType;
using world::InteractiveObjectID;

// Runs quest-script commands against the fixture's fake world and reads the result back from the
// saved state, the recorded GUI, object and dialogue calls, and the log. A test usually makes a
// command through the fixture's factory, runs it, expects the completion count 1, then calls Undo
// and checks what that leaves. Undo often does not restore the earlier state: it applies a fixed
// opposite or does nothing, so several tests call it before or without a run. Two local doubles
// stand in for the tappable objects and the dialogue box, and must be registered in the container
// before the commands that use them are made.
class ImmediateCommandsTest : public testing::QuestScriptFixture {
 protected:
  // A marked quest "other" first, so that a new quest is not marked just for being alone.
  void AddMarkedOther() { Quests()->AddNewTextQuest("other", "t", "d", kGuide, true); }
};

// One table drives the three overloads of the command, and the kind of the new quest follows from
// the last argument: none gives text, a cooldown gives a wait, targets give a collect quest. The
// overloads share one id, so the replacement is found by id and not by kind.
TEST_F(ImmediateCommandsTest, ChangeQuestReplacesTheQuestByItsKindKeepingTheMark) {
  struct Case {
    const char* name;
    bool present;
    bool marked;
    // Building is delayed to a callback because the quest to be replaced must be in the state
    // first, and each case needs a command of its own.
    std::function<std::shared_ptr<ICommand>(const CommandsFactory&)> make;
    QuestType type;
  };
  auto cooldown = std::make_shared<progress::CooldownParam>();
  cooldown->SecondsToUnlock = 30;
  auto target = std::make_shared<progress::CollectibleParam>();
  target->CollectItemName = "owl";
  target->NeedToCollect = 2;
  const std::vector<Case> cases = {
      {"text, marked", true, true, [](auto& f) { return f.ChangeQuestCommand("q", "T", "D", kGirls); },
       QuestType::TextDescription},
      {"wait, unmarked", true, false, [&](auto& f) { return f.ChangeQuestCommand("q", "T", "D", kGirls, cooldown); },
       QuestType::WaitTime},
      {"collect, marked", true, true,
       [&](auto& f) { return f.ChangeQuestCommand("q", "T", "D", kGirls, CommandsFactory::Targets{target}); },
       QuestType::Collect},
      {"absent", false, false, [](auto& f) { return f.ChangeQuestCommand("q", "T", "D", kGirls); },
       QuestType::TextDescription},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from the same two quests at most. Without the clear, "other" would already
    // exist when it is added again.
    State().Quests.clear();
    AddMarkedOther();
    // The old quest differs from the new one in title, description and object, so the checks below
    // can't pass on leftovers. In the absent case nothing is added and the command has to create
    // "q" itself.
    if (c.present) Quests()->AddNewTextQuest("q", "old", "old", kGuide, c.marked);
    auto command = c.make(factory);
    EXPECT_EQ(Run(command), 1);
    auto quest = Quest("q");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->GetQuestType(), c.type);
    EXPECT_EQ(quest->GetQuestTitle(), "T");
    EXPECT_EQ(quest->GetInteractiveObjectID(), kGirls);
    // For the absent case this expects false: with no old quest to copy from, and "other" already
    // marked, the new quest starts unmarked.
    EXPECT_EQ(quest->GetMark(), c.marked);
    // Undo deletes the new quest and does not bring back the one it replaced, so "q" is gone even
    // where an "old" text quest stood before.
    command->Undo();
    EXPECT_EQ(Quest("q"), nullptr);
  }
  // The cooldown object is shared with the command, so a change made there would show here. The
  // given 30 seconds must survive both the run and the undo.
  EXPECT_EQ(cooldown->SecondsToUnlock, 30);
}

TEST_F(ImmediateCommandsTest, AddedQuestsAreUnmarkedAndUndoRemovesThem) {
  AddMarkedOther();
  auto target = std::make_shared<progress::CollectibleParam>();
  target->CollectItemName = "owl";
  target->NeedToCollect = 1;
  // Both commands are built before the loop starts and use the same id. That works because each
  // pass ends with an Undo that frees "q" for the next one.
  for (const auto& command : {factory.AddTextQuestCommand("q", "T", "D", kGirls),
                              factory.AddCollectableQuestCommand("q", "T", "D", kGirls, {target})}) {
    EXPECT_EQ(Run(command), 1);
    ASSERT_NE(Quest("q"), nullptr);
    EXPECT_FALSE(Quest("q")->GetMark());
    // Adding a quest must not move the mark away from the quest that has it.
    EXPECT_TRUE(Quest("other")->GetMark());
    command->Undo();
    EXPECT_EQ(Quest("q"), nullptr);
  }
}

TEST_F(ImmediateCommandsTest, RemoveQuestUndoesWithEmptyTextsOnTheBookOrWithItsOwn) {
  // The removed quest is a collect quest with its own texts and object, so the checks after Undo
  // show that none of these are remembered.
  Quests()->AddNewCollectibleQuest("q", "T", "D", kGirls, {}, false);
  auto command = factory.RemoveQuestCommand("q");
  EXPECT_EQ(Run(command), 1);
  EXPECT_EQ(Quest("q"), nullptr);
  // The two ways to build the command differ here: made from an id alone it puts back a blank text
  // quest on the attic book, whatever kind was removed.
  command->Undo();
  auto back = Quest("q");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetQuestType(), QuestType::TextDescription);
  EXPECT_EQ(back->GetQuestTitle(), "");
  EXPECT_EQ(back->GetQuestDescription(), "");
  EXPECT_EQ(back->GetInteractiveObjectID(), InteractiveObjectID::NPC_Attic_Book);

  // Built directly, as this form carries its own title, text and object. No Execute comes first,
  // which shows that Undo takes them from the constructor arguments.
  auto own = core::di::MakeBuilt<RemoveQuestCommand>("p", "title", "text", kGuide);
  own->Undo();
  ASSERT_NE(Quest("p"), nullptr);
  EXPECT_EQ(Quest("p")->GetQuestTitle(), "title");
  EXPECT_EQ(Quest("p")->GetQuestDescription(), "text");
  EXPECT_EQ(Quest("p")->GetInteractiveObjectID(), kGuide);
}

TEST_F(ImmediateCommandsTest, MessagesAreAddedRemovedAndRemembered) {
  auto message = std::make_shared<progress::Message>("m", "NPC_BusStop_Girls", progress::RecencyStatus::New, "hi");
  auto add = factory.AddMessageToPlayer(message);
  EXPECT_EQ(Run(add), 1);
  // Compares shared pointers, so the state must hold this very message and not an equal copy.
  EXPECT_EQ(State().Messages.at("m"), message);

  auto remove = factory.RemoveMessageFromPlayer("m");
  EXPECT_EQ(Run(remove), 1);
  EXPECT_FALSE(State().Messages.contains("m"));
  // Needs the Execute above: that is when the command picks up the message it removes. Undo then
  // puts the same object back, with sender and text intact.
  remove->Undo();
  EXPECT_EQ(State().Messages.at("m"), message);
  // The add is undone last, after the remove has been undone, so there is again a message "m" for
  // it to delete.
  add->Undo();
  EXPECT_FALSE(State().Messages.contains("m"));

  // Before any Execute the remembered message carries only the id.
  auto fresh = factory.RemoveMessageFromPlayer("n");
  fresh->Undo();
  ASSERT_TRUE(State().Messages.contains("n"));
  const progress::Message& idOnly = *State().Messages.at("n");
  EXPECT_EQ(idOnly.Sender, "");
  EXPECT_EQ(idOnly.Text, "");
  EXPECT_EQ(idOnly.Status, progress::RecencyStatus::New);

  // An Execute that found nothing remembers nothing.
  auto missing = factory.RemoveMessageFromPlayer("absent");
  // Finishing with nothing to remove matters, since a script waiting for Done would otherwise stop
  // here. After it, Undo must not invent a message, unlike the case above where no Execute ran.
  EXPECT_EQ(Run(missing), 1);
  missing->Undo();
  EXPECT_FALSE(State().Messages.contains("absent"));
}

// Shows what scripts asked of the tappable objects.
class RecordingObjects final : public world::IInteractiveObjectsManager {
 public:
  // Grows in call order and is never cleared, so a test can compare the whole history and notice
  // an extra call as well as a missing one.
  std::vector<std::string> calls;
  void SubscribeClickListener(InteractiveObjectID id, ClickHandler) override { Note("listen", id); }
  void UnsubscribeClickListener(InteractiveObjectID id, const ClickHandler&) override { Note("stop", id); }
  // The flag is folded into the text: a click that ignores distance is noted as "click near", any
  // other as "click".
  void ForceClick(InteractiveObjectID id, bool ignoreDistance) override {
    Note(ignoreDistance ? "click near" : "click", id);
  }
  void SetIsVisible(InteractiveObjectID id, bool visible) override { Note(visible ? "show" : "hide", id); }
  engine::Event<>& OnRegisteredNpcChanged() override { return changed_; }
  void DEBUG_ShowAll() override {}
  void RegisterInteractiveObject(const engine::Ref<world::IInteractiveObject>&) override {}
  void RegisterTeleport(const engine::Ref<world::PlayerTeleporter>&) override {}
  void UnregisterInteractiveObject(const engine::Ref<world::IInteractiveObject>&) override {}
  void UnregisterTeleporter(const engine::Ref<world::PlayerTeleporter>&) override {}
  // The queries answer false and are not recorded, so a command that merely asks leaves no trace
  // in the history.
  bool CheckIfVisible(InteractiveObjectID) override { return false; }
  bool CheckIfActive(InteractiveObjectID) override { return false; }
  bool GetNpcPositionOrTeleportIfExists(InteractiveObjectID, glm::vec3&) override { return false; }

 private:
  engine::Event<> changed_;
  void Note(const char* what, InteractiveObjectID id) {
    // The inner parentheses make a std::string first. Without them the expression would begin by
    // adding two char pointers, which does not compile. An entry reads like "show
    // UP_Attic_ChristmasTree".
    calls.push_back(what + (" " + std::string(core::EnumName(id))));
  }
};

TEST_F(ImmediateCommandsTest, ObjectAndWindowCommandsAndTheirUndos) {
  auto objects = std::make_shared<RecordingObjects>();
  // Takes the place of the object manager for this test, and has to happen before the factory
  // makes the commands below.
  Container().RegisterInstance<world::IInteractiveObjectsManager>(objects);
  const auto tree = InteractiveObjectID::UP_Attic_ChristmasTree;

  auto show = factory.SetVisibleInteractiveObjectCommand(tree, true);
  show->Undo();  // never executed: still the opposite
  EXPECT_EQ(Run(show), 1);
  auto click = factory.SetLocationUgradeViewCommand(tree, true);
  EXPECT_EQ(Run(click), 1);
  // Leaves no entry: a click can't be taken back, so the expected history ends with the click
  // itself.
  click->Undo();
  EXPECT_EQ(objects->calls, (std::vector<std::string>{"hide UP_Attic_ChristmasTree", "show UP_Attic_ChristmasTree",
                                                      "click near UP_Attic_ChristmasTree"}));

  auto window = factory.ShowGuiCommand(ui::GuiPanelID::LocationUpgrade);
  // Undo hides the window even though it was never shown, which is why "hide" comes before "show"
  // in the expected calls.
  window->Undo();
  EXPECT_EQ(Run(window), 1);
  // The factory call names just the panel, so the shown line also fixes the defaults for the other
  // arguments: the number 0 and an empty text, hence the trailing space.
  EXPECT_EQ(gui->calls, (std::vector<std::string>{"hide LocationUpgrade", "show LocationUpgrade int 0 text "}));
}

TEST_F(ImmediateCommandsTest, UpgradeCompletionAndAnalytics) {
  std::vector<progress::LocationUpgradeID> completed;
  // Listens before the command runs, because the event is raised during Execute and a later
  // listener would miss it.
  Upgrades()->LocationUpgradeComplete() += [&](progress::LocationUpgradeID id) { completed.push_back(id); };
  auto complete = factory.SetUpgradeAsCompleteCommand(progress::LocationUpgradeID::UP_Attic_ChristmasTree);
  EXPECT_EQ(Run(complete), 1);
  // Undo does not reopen the upgrade: the record stays Complete at level 3, and the event count of
  // 1 shows it is not raised a second time.
  complete->Undo();
  const auto record = Upgrades()->Record(progress::LocationUpgradeID::UP_Attic_ChristmasTree);
  EXPECT_EQ(record->LocationUpgradeState, progress::LocationUpgradeState::Complete);
  EXPECT_EQ(record->Level, 3);
  EXPECT_EQ(completed.size(), 1u);

  auto event = factory.SendLogEventCommand("Tap", {{"what", "tree"}});
  EXPECT_EQ(Run(event), 1);
  // A sent event can't be recalled. The list below must hold the one entry from the run, with no
  // second one from Undo.
  event->Undo();
  EXPECT_EQ(statistics->sink->events, std::vector<std::string>{"Tap what=tree"});
}

TEST_F(ImmediateCommandsTest, ADialogueLineFinishesOnTheOneContinuePressAfterItShows) {
  auto line = factory.ShowDialogCommand("hello", true, false, kGirls);
  int done = 0;
  line->Done += [&] { ++done; };
  // A press before Execute must not count, as the command starts listening only when it runs.
  dialogue->Continue();
  EXPECT_EQ(done, 0);
  line->Execute();
  EXPECT_EQ(dialogue->shown, std::vector<std::string>{"NPC_BusStop_Girls: hello (self)"});
  EXPECT_EQ(done, 0);
  dialogue->Continue();
  // The second press finds no listener: the first one finished the line and ended the
  // subscription, so Done is raised once.
  dialogue->Continue();
  EXPECT_EQ(done, 1);

  auto undone = factory.ShowDialogCommand("bye", false, true, kGirls);
  undone->Done += [&] { ++done; };
  undone->Execute();
  // Undo while the line still waits drops the subscription. The next press therefore leaves the
  // count at 1, and the event ends with no listeners at all.
  undone->Undo();
  dialogue->Continue();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(dialogue->ContinueButtonClicked().Empty());
}

// A box whose continue button is pressed while the line is being shown.
class InstantDialogue final : public ui::IDialogueMediator {
 public:
  engine::Event<>& ContinueButtonClicked() override { return clicked_; }
  // Raises the press inside the call, before Execute returns. A command that subscribed only after
  // showing the line would miss it and never finish.
  void ShowMessage(InteractiveObjectID, const std::string&, bool, bool) override { clicked_.Raise(); }

 private:
  engine::Event<> clicked_;
};

TEST_F(ImmediateCommandsTest, ADialogueListensBeforeItShowsAndGoesOnWithoutABox) {
  Container().RegisterInstance<ui::IDialogueMediator>(std::make_shared<InstantDialogue>());
  EXPECT_EQ(Run(factory.ShowDialogCommand("quick", false, false, kGirls)), 1);

  // Registers an empty pointer, so the command finds no box. It must warn and finish at once,
  // since no press could ever come.
  Container().RegisterInstance(std::shared_ptr<ui::IDialogueMediator>());
  EXPECT_EQ(Run(factory.ShowDialogCommand("lost", false, false, kGirls)), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[ShowDialogCommand] No dialogue box to show: lost"));
}

TEST_F(ImmediateCommandsTest, EveryUndoIsSafeWithoutAnExecute) {
  State().Quests.clear();
  // A copy of the database's quest, so that what the commands change does not reach the table
  // entry.
  auto quest = std::make_shared<SeasonQuest>(*seasonDb->AllSeasonQuests()[0].Quest);
  State().SeasonQuestState.CurrentSeasonQuest = quest;
  const auto tree = InteractiveObjectID::UP_Attic_ChristmasTree;
  const auto upgrade = progress::LocationUpgradeID::UP_Attic_ChristmasTree;
  // One of each factory command, with both forms of the reward. Add a new command here too, or its
  // Undo stays unchecked. The ids "r", "book" and "kGuide" are reused by the checks at the end.
  const std::vector<std::shared_ptr<ICommand>> all = {
      factory.AddMessageToPlayer(std::make_shared<progress::Message>("m", "s", progress::RecencyStatus::New, "t")),
      factory.WaitForNpcClick(kGirls),
      factory.RemoveMessageFromPlayer("r"),
      factory.ShowDialogCommand("d", false, false, kGirls),
      factory.AddQuestBySeasonQuestTemplate(quest, "sq", kGirls),
      factory.WaitForCompleteQuest("sq"),
      factory.PassQuest("sq"),
      factory.AddTextQuestCommand("t", "T", "D", kGirls),
      factory.RemoveQuestCommand("book"),
      factory.AddWaitingQuestCommand("w", "T", "D", kGirls),
      factory.WaitingForCooldawnQuestCommandd("w"),
      factory.GiveRewardCommand(),
      factory.GiveRewardCommand(250),
      factory.ShowGuiCommand(ui::GuiPanelID::Map),
      factory.AddCollectableQuestCommand("c", "T", "D", kGirls, {}),
      factory.WaitingForStateUpgradeCommand(upgrade, progress::LocationUpgradeState::Finished),
      factory.SetLocationUgradeViewCommand(tree, true),
      factory.SetVisibleInteractiveObjectCommand(kGuide, true),
      factory.SendLogEventCommand("e", {}),
      factory.ChangeQuestCommand("ch", "T", "D", kGirls),
      factory.WaitForDateTimeCommand(clock->CurrentTimeUtc().AddHours(1)),
      factory.SetUpgradeAsCompleteCommand(upgrade),
  };
  // What building the commands said (the tappable objects' table of this fixture is empty) is not the undo's.
  log.Clear();
  for (const auto& command : all) {
    // Gives typeid a plain reference to the object, so a failure names the concrete command and
    // not the interface.
    const auto& undone = *command;
    EXPECT_NO_THROW(command->Undo()) << typeid(undone).name();
  }
  // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
  // messages themselves.
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{});
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning), std::vector<std::string>{});
  // The visible undo effects: the book's empty text quest, the opposite visibility, the hidden window.
  ASSERT_NE(Quest("book"), nullptr);
  EXPECT_EQ(Quest("book")->GetInteractiveObjectID(), InteractiveObjectID::NPC_Attic_Book);
  EXPECT_FALSE(State().InteractiveObjectsIsVisible.at(kGuide));
  // Of all the commands, only the window one may touch the GUI on Undo. The two rewards in
  // particular show nothing.
  EXPECT_EQ(gui->calls, std::vector<std::string>{"hide Map"});
  EXPECT_TRUE(State().Messages.contains("r"));
}

}  // namespace
}  // namespace scenarios::commands
