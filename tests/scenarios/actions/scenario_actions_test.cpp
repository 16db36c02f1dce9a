/*
 * Checks that scenario actions which add and change quests, show dialogue or wait for a time, a
 * photo, a tap or a scene move their scenario on at the right moment and not before. Each test
 * describes its states as JSON, lets the runner play them and then plays the world itself through
 * the fakes, by continuing a dialogue, tapping an object, arriving somewhere, changing the cards
 * or moving the clock. The outcome is read from the active state, the scenario's save and the
 * captured log. The scenarios end in an idle state called "Held", so a finished action shows as a
 * change of state name.
 */
#include <gtest/gtest.h>

#include "app/time/runtime_timer.h"
#include "app/time/time_fixture.h"
#include "engine/fsm/state_machine.h"
#include "engine/log.h"
#include "progress/quests_model.h"
#include "scenarios/fake_interactive_objects.h"
#include "scenarios/quest_script_fixture.h"
#include "scenarios/scenario_fixture.h"
#include "scenarios/tutorial/help_arrow_controller.h"
#include "scenarios/waits/time_pointer_text.h"
#include "world/fake_scene_manager.h"

namespace scenarios {
namespace {

using engine::LogLevel;
using Json = nlohmann::json;
using Lines = std::vector<std::string>;
using world::InteractiveObjectID;

// The same object that the scenario documents name as "NPC_BusStop_Girls".
constexpr InteractiveObjectID kGirls = InteractiveObjectID::NPC_BusStop_Girls;

// Scenarios of the actions under test, run by the real runner over the real quest log, with a stepped clock
// and timer, and fakes for the dialogue box, the tappable objects and the scene switch.
struct ScenarioActionsTest : testing::ScenarioFixture, ::testing::Test {
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 12, 27, 9));
  std::shared_ptr<app::RuntimeTimer> timer = std::make_shared<app::RuntimeTimer>();
  std::shared_ptr<app::CollectableGroupsDB> groups = std::make_shared<app::CollectableGroupsDB>();
  std::shared_ptr<testing::FakePlayerItems> items = std::make_shared<testing::FakePlayerItems>(groups);
  std::shared_ptr<testing::FakeDialogue> dialogue = std::make_shared<testing::FakeDialogue>();
  std::shared_ptr<testing::FakeInteractiveObjects> objects = std::make_shared<testing::FakeInteractiveObjects>();
  std::shared_ptr<world::testing::FakeSceneManager> scenes = std::make_shared<world::testing::FakeSceneManager>();
  std::shared_ptr<QuestScenarioRunner> runner;

  ScenarioActionsTest() {
    app::CollectibleGroup girlsGroup;
    girlsGroup.Name = "girls_group";
    // Either card counts towards a quest on the group, so one card_a and two card_b make three.
    // The order matters when items are taken back: card_a goes first.
    girlsGroup.ItemsId = {"card_a", "card_b"};
    groups->CollectibleGroups = {girlsGroup};
    // The timer must read the clock the tests advance; with another clock, Advance would move the
    // time without ending a wait.
    timer->CurrentTimeProvider = clock;
    container.RegisterInstance<app::ICurrentTimeProvider>(clock);
    container.RegisterInstance<app::IRuntimeTimer>(timer);
    container.RegisterInstance(groups);
    // The fake items share the groups object registered above, so a group name in a quest and the
    // player's cards refer to the same list.
    container.RegisterInstance<app::IPlayerItemsModel>(items);
    container.RegisterInstance<ui::IDialogueMediator>(dialogue);
    container.RegisterInstance<world::IInteractiveObjectsManager>(objects);
    container.RegisterInstance<app::ISceneManager>(scenes);
    // The quest log and the arrow controller are the real ones and singletons, so Quests() and
    // Arrow() return the very objects the actions work with.
    container.RegisterSingletonAs<progress::QuestsModel, progress::IQuestsModel>();
    container.RegisterSingleton<IHelpArrowController, HelpArrowController>();
    container.RegisterSingleton<commands::CommandsFactory>();
    player->FirstScenarioGiven(true);
  }

  // Starts the scenario of these states (after its load state) and steps into its first state.
  engine::fsm::StateMachine& Start(const std::string& name, const Json& states) {
    return StartScenario(runner, name, testing::ScenarioDocument(name, "NonTutorial", states));
  }
  std::shared_ptr<progress::IQuestsModel> Quests() { return container.Resolve<progress::IQuestsModel>(); }
  std::shared_ptr<IHelpArrowController> Arrow() { return container.Resolve<IHelpArrowController>(); }
  // Moves the clock first and then updates the timer, which is when a due wait can end. Advancing
  // the clock alone changes the time that is read but runs no timer.
  void Advance(core::TimeSpan span) {
    clock->Advance(span);
    timer->Update();
  }
  // Without a next state no transition is written, so the machine stays in this state even after
  // its actions have finished.
  static Json MakeState(const std::string& name, Json actions, const std::string& next = "") {
    Json state = {{"name", name}, {"actions", std::move(actions)}};
    if (!next.empty()) state["transitions"] = Json::array({{{"on", "FINISHED"}, {"to", next}}});
    return state;
  }
  static Json Action(const std::string& type, Json params = Json::object()) {
    return {{"type", type}, {"params", std::move(params)}};
  }
  // A resting place: one test step under the state's own name and no way out.
  static Json Idle(const std::string& name) { return MakeState(name, Json::array({Action("TestScenarioStep", {{"Id", name}})})); }
};

TEST_F(ScenarioActionsTest, QuestsAreAddedByTypeChangedAndTheirItemsTakenBack) {
  // The three quests are added in a single state, one for each kind, so reaching the quest log
  // with all of them also shows that an add does not hold up the action after it.
  Start("Quests", Json::array({
      MakeState("Add", Json::array({
          Action("AddQuestToPlayer", {{"QuestId", "collect"}, {"QuestType", "Collect"}, {"InteractiveObjectID", "NPC_BusStop_Girls"},
                                      {"CollectibleInfos", Json::array({{{"Quantity", 3}, {"Name", "girls_group"}}})}}),
          Action("AddQuestToPlayer", {{"QuestId", "wait"}, {"QuestType", "WaitTime"}, {"UnlockSeconds", 600}, {"Mark", false}}),
          Action("AddQuestToPlayer", {{"QuestId", "text"}, {"QuestType", "TextDescription"}, {"QuestTitle", "T"}})}),
            "Held"),
      Idle("Held")}));
  auto quests = Quests();
  auto collect = quests->GetQuestById("collect");
  ASSERT_TRUE(collect);
  ASSERT_EQ(collect->GetCollectibleParams().size(), 1u);
  EXPECT_EQ(collect->GetCollectibleParams()[0]->CollectItemName, "girls_group");
  EXPECT_EQ(collect->GetCollectibleParams()[0]->NeedToCollect, 3);
  EXPECT_EQ(collect->GetInteractiveObjectID(), kGirls);
  auto wait = quests->GetQuestById("wait");
  ASSERT_TRUE(wait && wait->GetCooldownParam());
  EXPECT_EQ(wait->GetQuestType(), progress::QuestType::WaitTime);
  EXPECT_EQ(wait->GetCooldownParam()->SecondsToUnlock, 600);
  // The scenario gives only the seconds; the price for skipping the wait is worked out from them
  // when the quest is added.
  EXPECT_EQ(wait->GetCooldownParam()->UnlockTimePrice, app::ProjectSettingsDB::GetHardCountBySeconds(600));
  EXPECT_FALSE(wait->GetMark());
  EXPECT_EQ(quests->GetQuestById("text")->GetQuestType(), progress::QuestType::TextDescription);
  // Kept to compare with the start after the change further down.
  const core::DateTime firstStart = wait->GetCooldownParam()->TimeQuestStart;

  // A change with every flag off is a fresh copy: the cooldown starts again.
  clock->Advance(core::TimeSpan(0, 5, 0));
  // Together with the next line this gives exactly the three cards the quest asks for, one of the
  // first kind and two of the second.
  items->Cards().Add("card_a", 1);
  items->Cards().Add("card_b", 2);
  engine::LogCapture log;
  Start("Change", Json::array({MakeState("Do", Json::array({
                                   Action("ChangeQuestForPlayer", {{"QuestId", "wait"}, {"QuestType", "WaitTime"}}),
                                   Action("ChangeQuestForPlayer", {{"QuestId", "missing"}}),
                                   Action("RemoveQuestItemsFromPlayer", {{"QuestId", "collect"}}),
                                   Action("RemoveQuestItemsFromPlayer", {{"QuestId", "missing"}})}),
                                     "Held"),
                               Idle("Held")}));
  auto changed = quests->GetQuestById("wait");
  ASSERT_TRUE(changed && changed->GetCooldownParam());
  // The 600 seconds are carried over although the change does not mention them, while the start
  // time is taken anew.
  EXPECT_EQ(changed->GetCooldownParam()->SecondsToUnlock, 600);
  EXPECT_GT(changed->GetCooldownParam()->TimeQuestStart, firstStart);
  EXPECT_FALSE(changed->GetMark()) << "the quest's own mark";
  // Three asked of the group: the first item once, then the second twice.
  EXPECT_EQ(items->GetConcreteItemQuantity("card_a"), 0);
  // Both counts at zero mean that taking back went on to the second item once the first had run
  // out.
  EXPECT_EQ(items->GetConcreteItemQuantity("card_b"), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cant find quest with name to modify - missing"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cant find quest with id = missing"));
  // Two errors were logged and the scenario still moved on.
  EXPECT_EQ(MachineOf(*runner, "Change")->ActiveStateName(), "Held");
}

TEST_F(ScenarioActionsTest, DialoguesWaitForOneContinueTapPerLine) {
  auto& machine = Start("Talk", Json::array({
      MakeState("One", Json::array({Action("ShowDialogScenarioAction", {{"Text", "hello"}, {"SelfMessage", true}})}), "Many"),
      MakeState("Many", Json::array({Action("ShowDialogsScenarioAction",
                                        {{"Messages", Json::array({{{"Text", "a"}, {"InteractiveObjectID", "NPC_BusStop_Girls"}},
                                                                   {{"Text", "b"}},
                                                                   {{"Text", "c"}, {"PhoneMessage", true}}})}})}),
            "Empty"),
      MakeState("Empty", Json::array({Action("ShowDialogsScenarioAction")}), "Held"), Idle("Held")}));
  // The first line appears on entering the state. With no InteractiveObjectID given, the speaker
  // is NPC_Attic_Book.
  EXPECT_EQ(dialogue->shown, Lines{"NPC_Attic_Book: hello (self)"});
  dialogue->Continue();
  // One tap ends the single line, and the next state shows its first message, "a", straight away.
  EXPECT_EQ(machine.ActiveStateName(), "Many");
  engine::LogCapture log;
  // These two taps bring up "b" and "c". The state still holds, because the last message needs a
  // tap of its own.
  dialogue->Continue();
  dialogue->Continue();
  EXPECT_EQ(machine.ActiveStateName(), "Many");
  // The third tap ends the list. The machine then passes through "Empty" within the same call and
  // comes to rest in "Held".
  dialogue->Continue();
  EXPECT_EQ(dialogue->shown, (Lines{"NPC_Attic_Book: hello (self)", "NPC_BusStop_Girls: a", "NPC_Attic_Book: b",
                                    "NPC_Attic_Book: c (phone)"}));
  // An empty list is a design error and does not hold the scenario up.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[ShowDialogsScenarioAction] no messages in Talk/Empty"));
  EXPECT_EQ(machine.ActiveStateName(), "Held");
  // The list writes no progress: the resume point stays on the line before it.
  EXPECT_EQ(SaveOf("Talk")->SavedStateName, "Held");
  const Lines executed{"One", "Many", "Empty"};
  // Holds the states that were finished, in order. "Held" is missing because it is entered but
  // never left.
  EXPECT_EQ(SaveOf("Talk")->ExecutedActions, executed);
  // A later continue reaches nobody.
  dialogue->Continue();
  // Still the four lines from before, so the finished dialogue actions no longer listen.
  EXPECT_EQ(dialogue->shown.size(), 4u);
}

TEST_F(ScenarioActionsTest, AWaitTimeEndsAtItsSavedMomentAndATeardownKeepsIt) {
  auto& machine = Start("Timed", Json::array({MakeState("Wait", Json::array({Action("WaitTime", {{"SecondsToWait", 3600}})}), "Held"),
                                              Idle("Held")}));
  // The clock starts at 09:00 UTC and the wait is 3600 s, so the end is 10:00. The save holds this
  // moment and not the seconds left, which lets the wait survive a restart.
  const std::string end = TimePointerText::Format(app::testing::Utc(2026, 12, 27, 10));
  EXPECT_EQ(SaveOf("Timed")->TimePointer, end);
  EXPECT_EQ(end, "12/27/2026 10:00:00");
  // 1000 of 3600 seconds are gone, which leaves 2600 for the next run.
  Advance(core::TimeSpan(0, 0, 1000));
  EXPECT_EQ(machine.ActiveStateName(), "Wait");

  // Closed now: the teardown cancels, writes nothing and keeps the end.
  runner->OnDispose();
  Step();
  // An empty pointer here would make the next run lose the wait, and a new one would make the
  // player wait the full hour again.
  EXPECT_EQ(SaveOf("Timed")->TimePointer, end);
  // The cancelled wait must not react to the timer any more.
  timer->Update();

  // The next run resumes the wait with the rest of the time.
  container.RegisterSingleton<QuestScenarioRunner>();
  runner = Runner();
  runner->Initialize();
  Step();
  auto* resumed = MachineOf(*runner, "Timed");
  ASSERT_TRUE(resumed);
  EXPECT_EQ(resumed->ActiveStateName(), "Wait");
  // 1000 and 2599 make 3599 seconds, one short of the end, so the wait still holds. A wait begun
  // afresh would pass this check but fail the next.
  Advance(core::TimeSpan(0, 0, 2599));
  EXPECT_EQ(resumed->ActiveStateName(), "Wait");
  // Now 3601 seconds have passed since the first start, just over the hour.
  Advance(core::TimeSpan(0, 0, 2));
  EXPECT_EQ(resumed->ActiveStateName(), "Held");
  // The pointer is cleared once the wait is over, so a later wait in this scenario does not find
  // an old end.
  EXPECT_EQ(SaveOf("Timed")->TimePointer, "");
}

TEST_F(ScenarioActionsTest, AWaitTimeReadsOlderFormsAndFinishesOnAnUnreadableOne) {
  // A saved moment and whether it is already over at 09:00. A moment equal to the present counts
  // as over, so the first row finishes at once, as does 8:59:59, while 9:30 goes on waiting.
  struct Case {
    std::string pointer;
    bool finishesAtOnce;
  };
  // The clock stands at 27.12.2026 09:00 UTC.
  const Case cases[] = {
      {"27.12.2026 9:00:00", true},        // that very moment: over
      {"12/27/2026 09:30:00", false},      // the written form
      {"2026-12-27T09:30:00Z", false},     // ISO 8601
      {"12/27/2026 9:30:00 AM", false},    // the general culture form
      {"12/27/2026 8:59:59 AM", true},
      {"not a time", true},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each row gets its own scenario, Timed0 to Timed5, so one runner resumes them all together
    // and a bad row can be seen not to disturb the others.
    const std::string name = "Timed" + std::to_string(n++);
    PutScenario(name, testing::ScenarioDocument(name, "NonTutorial",
                                                Json::array({MakeState("Wait", Json::array({Action("WaitTime", {{"SecondsToWait", 60}})}), "Held"),
                                                             Idle("Held")})));
    auto save = std::make_shared<ScenarioSave>();
    save->ScenarioName = name;
    // The save is written by hand as if an earlier run had stopped in "Wait". The action then has
    // to take its end from this text and not start the 60 seconds of the document.
    save->TimePointer = c.pointer;
    save->SavedStateName = "Wait";
    save->ExecutedActions = Lines{"Wait"};
    State().ScenarioSaves.insert_or_assign(name, save);
  }
  engine::LogCapture log;
  // The runner is made only after all saves are in place, because it resumes from them when it is
  // initialised.
  runner = Runner();
  runner->Initialize();
  Step();
  n = 0;
  for (const auto& c : cases) {
    auto* machine = MachineOf(*runner, "Timed" + std::to_string(n++));
    ASSERT_TRUE(machine) << c.pointer;
    EXPECT_EQ(machine->ActiveStateName(), c.finishesAtOnce ? "Held" : "Wait") << c.pointer;
  }
  // The unreadable text is reported and the wait treated as over, so a damaged save cannot hold a
  // scenario forever.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cant parse time from scenario save = not a time"));
  // The skip ends a pending wait as its timer would.
  auto* pending = runner->FindRunning("Timed1");
  // Timed1 is the row with 09:30, still waiting at this point. The skip must also clear the saved
  // end, as a normal finish does.
  pending->SkipWaitTimeCommand();
  EXPECT_EQ(pending->Machine()->ActiveStateName(), "Held");
  EXPECT_EQ(SaveOf("Timed1")->TimePointer, "");
}

TEST_F(ScenarioActionsTest, ACollectibleQuestWaitPointsAtThePersonOnlyWhileEverythingIsCollected) {
  // The person has to stand somewhere before the wait can point the arrow at them.
  objects->Place(kGirls, {3.f, 0.f, 3.f});
  auto& machine = Start(
      "Photo", Json::array({MakeState("Give", Json::array({Action("AddQuestToPlayer",
                                                              {{"QuestId", "photo"}, {"InteractiveObjectID", "NPC_BusStop_Girls"},
                                                               {"CollectibleInfos", Json::array({{{"Quantity", 1}, {"Name", "girls_group"}}})}})}),
                                  "Wait"),
                            MakeState("Wait", Json::array({Action("WaitForCollectibleQuestPass",
                                                              {{"QuestId", "photo"}, {"Replica", "thanks"},
                                                               {"DialogInteractiveObjectID", "NPC_BusStop_Girls"}})}),
                                  "Held"),
                            Idle("Held")}));
  auto arrow = Arrow();
  EXPECT_EQ(machine.ActiveStateName(), "Wait");
  // The quest asks for one card and the player has none, so the wait neither shows the arrow nor
  // listens to the person.
  EXPECT_FALSE(arrow->IsArrowEnabled());
  EXPECT_EQ(objects->ListenerCount(kGirls), 0u);
  // A tap before the photo does nothing (there is no listener to take it).
  objects->Tap(kGirls);
  EXPECT_EQ(machine.ActiveStateName(), "Wait");

  // Any card of the group will do: card_b alone satisfies the quantity of one. The arrow and the
  // listener come together.
  items->Cards().Add("card_b", 1);
  EXPECT_TRUE(arrow->IsArrowEnabled());
  EXPECT_EQ(objects->ListenerCount(kGirls), 1u);
  // Losing the card takes both away again, so a tap cannot pass the quest while something is
  // missing.
  items->Cards().Remove("card_b", 1);
  EXPECT_FALSE(arrow->IsArrowEnabled());
  EXPECT_EQ(objects->ListenerCount(kGirls), 0u);
  // The other card of the group completes the quest a second time, which is where a repeated
  // replica would show.
  items->Cards().Add("card_a", 1);
  EXPECT_TRUE(arrow->IsArrowEnabled());
  // The replica came with the first time everything was collected, and only then.
  EXPECT_EQ(dialogue->shown, Lines{"NPC_BusStop_Girls: thanks"});
  objects->Tap(kGirls);
  EXPECT_EQ(machine.ActiveStateName(), "Held");
  // The listener is gone once the wait has finished, so a later tap cannot finish it twice.
  EXPECT_EQ(objects->ListenerCount(kGirls), 0u);
  // The HUD points the arrow anew; the wait leaves it.
  EXPECT_TRUE(arrow->IsArrowEnabled());
}

TEST_F(ScenarioActionsTest, ALeftWaitIsReachedByNothingAndAChangedPersonKeepsNoListener) {
  objects->Place(kGirls, {3.f, 0.f, 3.f});
  // The card is there before the start, so the wait finds everything collected on entry and
  // listens at once, without an item change to wake it.
  items->Cards().Add("card_a", 1);
  auto& machine = Start(
      "Photo", Json::array({MakeState("Give", Json::array({Action("AddQuestToPlayer",
                                                              {{"QuestId", "photo"}, {"InteractiveObjectID", "NPC_BusStop_Girls"},
                                                               {"CollectibleInfos", Json::array({{{"Quantity", 1}, {"Name", "girls_group"}}})}})}),
                                  "Wait"),
                            MakeState("Wait", Json::array({Action("WaitForCollectibleQuestPass", {{"QuestId", "photo"}}),
                                                       Action("WaitForNpcClick", {{"InteractiveObjectID", "NPC_City_Cat"}}),
                                                       Action("WaitForSceneEnter", {{"SceneToWait", "TELEPORT_CITY"}})}),
                                  "Held"),
                            Idle("Held")}));
  EXPECT_EQ(objects->ListenerCount(kGirls), 1u);
  EXPECT_EQ(objects->ListenerCount(InteractiveObjectID::NPC_City_Cat), 1u);
  // The quest moves to another person while the wait listens on the girls.
  Quests()->AddNewCollectibleQuest("photo", "", "", InteractiveObjectID::NPC_City_Guide,
                                   Quests()->GetQuestById("photo")->GetCollectibleParams(), true);
  // The listener has to move with the quest. Left on the girls, it would let the wrong person
  // finish the wait and would never be removed.
  EXPECT_EQ(objects->ListenerCount(kGirls), 0u);
  EXPECT_EQ(objects->ListenerCount(InteractiveObjectID::NPC_City_Guide), 1u);

  // The state is left from outside while all three of its waits are pending.
  machine.GoTo("Held");
  // Comes after the exit on purpose: removing the quest, arriving in the city and getting another
  // card each touch something a wait was listening to, and none may bring it back or move the
  // machine.
  Quests()->RemoveQuest("photo");
  EXPECT_EQ(objects->ListenerCount(InteractiveObjectID::NPC_City_Guide), 0u);
  EXPECT_EQ(objects->ListenerCount(InteractiveObjectID::NPC_City_Cat), 0u);
  scenes->Arrive(app::Teleport::TELEPORT_CITY);
  items->Cards().Add("card_b", 1);
  EXPECT_EQ(machine.ActiveStateName(), "Held");
}

TEST_F(ScenarioActionsTest, SceneAndTapWaitsFinishOnTheirEventOnly) {
  // The player already stands in the city before the scenario starts, which tells a check of the
  // present location apart from an arrival.
  scenes->current = app::Teleport::TELEPORT_CITY;
  auto& machine = Start("Go", Json::array({MakeState("Enter", Json::array({Action("WaitForSceneEnter", {{"SceneToWait", "TELEPORT_CITY"}})}), "Tap"),
                                           MakeState("Tap", Json::array({Action("WaitForNpcClick", {{"InteractiveObjectID", "NPC_City_Cat"}})}), "Held"),
                                           Idle("Held")}));
  // Being in the city already does not count; another location does not either.
  EXPECT_EQ(machine.ActiveStateName(), "Enter");
  scenes->Arrive(app::Teleport::TELEPORT_PARK);
  EXPECT_EQ(machine.ActiveStateName(), "Enter");
  // Only an arrival at the awaited location finishes the wait, even though the current location
  // was the city from the beginning.
  scenes->Arrive(app::Teleport::TELEPORT_CITY);
  EXPECT_EQ(machine.ActiveStateName(), "Tap");
  // The tap comes after "Tap" was entered, so its listener is in place and takes it at once.
  objects->Tap(InteractiveObjectID::NPC_City_Cat);
  EXPECT_EQ(machine.ActiveStateName(), "Held");
}

}  // namespace
}  // namespace scenarios
