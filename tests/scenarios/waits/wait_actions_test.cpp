/*
 * Runs wait actions inside small scenarios and checks when they finish, by reading which state the
 * machine rests in. A test puts the models or fakes into a starting state, calls Start to enter
 * the wait, then raises events, changes models or moves the clock. Finishing leads to "Held",
 * being pushed out leads to "Away", and a wait still pending stays in "Wait". Listener counts on
 * the events are compared before and after, because a wait that ends without unsubscribing would
 * keep reacting for the rest of the game.
 */
#include <functional>

#include <gtest/gtest.h>

#include "attic/i_character_change_mediator.h"
#include "collecting/charge_tools_model.h"
#include "engine/fsm/state_machine.h"
#include "engine/log.h"
#include "progress/i_achievement_mediator.h"
#include "progress/unlocks_fixture.h"
#include "scenarios/fake_interactive_objects.h"
#include "scenarios/scenario_fixture.h"
#include "shops/i_shops_manager.h"
#include "ui/hud/hud_mediator.h"

namespace scenarios {
namespace {

using engine::LogLevel;
using Json = nlohmann::json;
using app::UnlockID;
using collecting::ToolType;
using progress::LocationUpgradeID;
using world::InteractiveObjectID;

constexpr UnlockID kGate = UnlockID::UL_City_ParkGate;
constexpr LocationUpgradeID kFair = LocationUpgradeID::UP_Park_Fair;
constexpr InteractiveObjectID kGuide = InteractiveObjectID::NPC_City_Guide;

// Opens no shop: the tests raise the two events themselves, so a wait sees an entry or exit
// without any shop scene.
struct FakeShops final : shops::IShopsManager {
  engine::Event<shops::ShopID> enter, exited;
  void EnterShop(shops::ShopID, bool) override {}
  void OpenChargeForGemPanel() override {}
  void DEBUG_RefreshShopSlots() override {}
  engine::Event<shops::ShopID>& OnShopEnter() override { return enter; }
  engine::Event<shops::ShopID>& OnShopExited() override { return exited; }
};

struct FakeAchievements final : progress::IAchievementMediator {
  engine::Event<> closed;
  void ShowCompletedAchievement() override {}
  void Show() override {}
  engine::Event<>& Closed() override { return closed; }
};

struct FakeCharacterChange final : attic::ICharacterChangeMediator {
  engine::Event<> changed;
  engine::Event<> shown;
  engine::Event<>& OnCharacterChange() override { return changed; }
  engine::Event<>& OnConfirmWindowShown() override { return shown; }
};

// The wait actions in scenarios run by the real runner, over the real quest log, unlocks and upgrades on a
// stepped clock, and fakes for the tappable objects, the shops, the achievements window and the chooser.
struct WaitActionsTest : testing::ScenarioFixture, progress::testing::UnlocksDesign, ::testing::Test {
  // Time stands still until Advance moves it, so cooldown results do not depend on how long a test
  // runs.
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 12, 27, 9));
  std::shared_ptr<testing::FakeInteractiveObjects> objects = std::make_shared<testing::FakeInteractiveObjects>();
  std::shared_ptr<FakeShops> shops = std::make_shared<FakeShops>();
  std::shared_ptr<ui::HUDMediator> hud = std::make_shared<ui::HUDMediator>();
  std::shared_ptr<FakeAchievements> achievements = std::make_shared<FakeAchievements>();
  std::shared_ptr<FakeCharacterChange> chooser = std::make_shared<FakeCharacterChange>();
  std::shared_ptr<collecting::ChargeToolsModel> charges = std::make_shared<collecting::ChargeToolsModel>();
  // Initialized before the constructor body runs, so the models are registered by the time the
  // fakes and the design data are added there.
  world::VideoCamera* video = RegisterModels(container, engine.GetWorld());
  std::shared_ptr<QuestScenarioRunner> runner;

  WaitActionsTest() {
    container.RegisterInstance<app::ICurrentTimeProvider>(clock);
    container.RegisterInstance<world::IInteractiveObjectsManager>(objects);
    container.RegisterInstance<shops::IShopsManager>(shops);
    container.RegisterInstance(hud);
    container.RegisterInstance<progress::IAchievementMediator>(achievements);
    container.RegisterInstance<attic::ICharacterChangeMediator>(chooser);
    container.RegisterInstance(charges);
    // The guide's quest asks for items of this group, and card_a is its one member, so adding or
    // removing a card_a changes the quest's progress.
    app::CollectibleGroup group;
    group.Name = "guide_group";
    group.ItemsId = {"card_a"};
    groups->CollectibleGroups = {group};
    DesignUnlock(kGate, 0, 10);
    DesignUnlock(UnlockID::UL_City, 0, 10);
    // The first entry is left empty and two levels follow, so the fair can go from level 0 to 1
    // and on to 2, the highest level awaited below.
    DesignUpgrade(kFair, {{}, {0, 10, ""}, {0, 10, ""}});
    DesignObject(InteractiveObjectID::UL_City_ParkGate, kGate);
    DesignObject(InteractiveObjectID::UL_City, UnlockID::UL_City);
    DesignObject(InteractiveObjectID::UP_Park_Fair, kFair);
    player->FirstScenarioGiven(true);
    // The models take their records from the design when built.
    Unlocks();
    Upgrades();
  }
  // The machines go before the container that owns the models they listen to.
  ~WaitActionsTest() override {
    if (runner) runner->OnDispose();
    Step();
  }

  // Starts a scenario whose "Wait" state holds `actions` and leads to "Held" when it finishes.
  engine::fsm::StateMachine& Start(const std::string& name, Json actions) {
    // "Held" and "Away" have no transitions, so a machine that gets there stays and its state name
    // shows how the wait ended. Nothing leads to "Away" by itself; tests go there with GoTo to
    // leave a wait before its event.
    Json states = Json::array({{{"name", "Wait"},
                                {"actions", std::move(actions)},
                                {"transitions", Json::array({{{"on", "FINISHED"}, {"to", "Held"}}})}},
                               {{"name", "Held"},
                                {"actions", Json::array({{{"type", "TestScenarioStep"}, {"params", {{"Id", "held"}}}}})}},
                               {{"name", "Away"},
                                {"actions", Json::array({{{"type", "TestScenarioStep"}, {"params", {{"Id", "away"}}}}})}}});
    return StartScenario(runner, name, testing::ScenarioDocument(name, "NonTutorial", states));
  }
  // Wraps the one action in an array, because Start expects the whole action list of a state.
  static Json Action(const std::string& type, Json params = Json::object()) {
    return Json::array({{{"type", type}, {"params", std::move(params)}}});
  }
  // The accessors return references out of a temporary shared pointer, so they rely on the
  // container keeping the resolved model alive.
  progress::UnlocksModel& Unlocks() { return *container.Resolve<progress::UnlocksModel>(); }
  progress::LocationUpgradesModel& Upgrades() { return *container.Resolve<progress::LocationUpgradesModel>(); }
  // The same upgrades seen through the interface: levels forced here raise the completion event on
  // the object returned by Upgrades, which the upgrade wait case depends on.
  progress::ILocationUpgradesModel& UpgradeStates() { return *container.Resolve<progress::ILocationUpgradesModel>(); }
  progress::IQuestsModel& Quests() { return *container.Resolve<progress::IQuestsModel>(); }
  app::IRuntimeTimer& Timer() { return *container.Resolve<app::IRuntimeTimer>(); }
  // The clock has to move before the timer is updated; the other way round the timer would still
  // work with the old time and expire one call late.
  void Advance(std::int64_t seconds) {
    clock->Advance(core::TimeSpan(0, 0, static_cast<int>(seconds)));
    Timer().Update();
  }
  // With need = 1 a single card_a completes the quest, whether the card comes before or after the
  // quest is given.
  void GiveGuideQuest(std::int32_t need) {
    auto target = std::make_shared<progress::CollectibleParam>();
    target->CollectItemName = std::string("guide_group");
    target->NeedToCollect = need;
    Quests().AddNewCollectibleQuest("guide", "", "", kGuide, {target}, true);
  }
};

// One event wait: what it listens to, events that must not end it, and the one that does.
struct EventWaitCase {
  // Names the failing case in the trace, as two cases share the same action type.
  const char* label;
  Json action;
  // Asks for the current count on each call, so the same function serves before the entry, during
  // the wait and after it.
  std::function<std::size_t(WaitActionsTest&)> listeners;
  // May be empty where an event has no near miss to try.
  std::function<void(WaitActionsTest&)> others;
  // Has to end the wait within the call itself, since the test steps no frame before it looks at
  // the state.
  std::function<void(WaitActionsTest&)> goal;
};

TEST_F(WaitActionsTest, EachEventWaitEndsOnItsOwnEventAndLetsGoWhenLeft) {
  // Two cases use the same call for the near miss and for the goal and rely on the state adding
  // up. The first card_a makes 1, below the minimum of 2, and the second makes 2. The first forced
  // upgrade brings the fair to level 1 and the second to the awaited level 2.
  const EventWaitCase cases[] = {
      {"decor shop", Action("WaitForAnyDecorShopEnter"), [](auto& t) { return t.shops->enter.Count(); },
       [](auto& t) {
         // Main and SeasonConsumable do not count as decor shops, while Garden and Photo do, as
         // the goals of the first two cases show.
         t.shops->enter.Raise(shops::ShopID::Main);
         t.shops->enter.Raise(shops::ShopID::SeasonConsumable);
       },
       [](auto& t) { t.shops->enter.Raise(shops::ShopID::Garden); }},
      {"photo shop", Action("WaitForAnyDecorShopEnter"), [](auto& t) { return t.shops->enter.Count(); },
       [](auto&) {}, [](auto& t) { t.shops->enter.Raise(shops::ShopID::Photo); }},
      {"shop exit", Action("WaitForStoreExitButtonClick"), [](auto& t) { return t.hud->ShopExitButtonClicked.Count(); },
       [](auto& t) { t.hud->AtticExitButtonClicked().Raise(); }, [](auto& t) { t.hud->ShopExitButtonClicked.Raise(); }},
      {"heroine chosen", Action("WaitForCharacterChange"), [](auto& t) { return t.chooser->changed.Count(); },
       [](auto&) {}, [](auto& t) { t.chooser->changed.Raise(); }},
      {"achievements closed", Action("WaitForAchievementWindowClose"),
       [](auto& t) { return t.achievements->closed.Count(); }, [](auto&) {},
       [](auto& t) { t.achievements->closed.Raise(); }},
      {"video", Action("WaitForVideoFinished"), [](auto& t) { return t.video->VideoFinished.Count(); }, [](auto&) {},
       [](auto& t) { t.video->VideoFinished.Raise(); }},
      {"camera charge", Action("WaitForPlayerChargeToolInRange", {{"Tool", "CameraCharge"}, {"QuantityMin", 3}, {"QuantityMax", 5}}),
       [](auto& t) { return t.charges->ChargeUpdated.Count(); },
       [](auto& t) {
         t.charges->ChargeUpdated.Raise(ToolType::ShovelCharge, 4.f);  // the other tool
         // 2 lies below the range 3 to 5 and 5.5 above it. The goal then uses exactly 5, so the
         // upper bound belongs to the range.
         t.charges->ChargeUpdated.Raise(ToolType::CameraCharge, 2.f);
         t.charges->ChargeUpdated.Raise(ToolType::CameraCharge, 5.5f);
       },
       [](auto& t) { t.charges->ChargeUpdated.Raise(ToolType::CameraCharge, 5.f); }},
      {"item count", Action("WaitForPlayerItemInRange", {{"ItemName", "card_a"}, {"QuantityMin", 2}, {"QuantityMax", 3}}),
       [](auto& t) { return t.items->Inventory().OnCollectionChanged().Count(); },
       [](auto& t) { t.items->Cards().Add("card_a", 1); }, [](auto& t) { t.items->Cards().Add("card_a", 1); }},
      {"unlock complete", Action("WaitForUnlockComplete", {{"UnlockID", "UL_City_ParkGate"}}),
       [](auto& t) { return t.Unlocks().UnlockComplete().Count(); },
       [](auto& t) { t.Unlocks().ForceCompleteUnlock(UnlockID::UL_City); },
       [](auto& t) { t.Unlocks().ForceCompleteUnlock(kGate); }},
      {"upgrade complete", Action("WaitForLocationUpgradeComplete", {{"LocationUpgradeID", "UP_Park_Fair"}, {"LocationUpgradeLevel", 2}}),
       [](auto& t) { return t.Upgrades().LocationUpgradeComplete().Count(); },
       [](auto& t) { t.UpgradeStates().ForceIncreaseLocationUpgrade(kFair); },
       [](auto& t) { t.UpgradeStates().ForceIncreaseLocationUpgrade(kFair); }},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Left before its event: it lets go, and the event later reaches nothing.
    const std::string left = "Left" + std::to_string(n);
    // The counter moves on here, after both names have used the same number, so scenario names
    // stay unique across the cases.
    const std::string waiting = "Waiting" + std::to_string(n++);
    auto& leftMachine = Start(left, c.action);
    // The machine is already waiting, so its own listener is taken off to get the resting count.
    // Models may listen to the same event as well, which is why the test compares with this number
    // and not with zero.
    const std::size_t before = c.listeners(*this) - 1;
    ASSERT_EQ(leftMachine.ActiveStateName(), "Wait");
    // Leaves the state without finishing the action, so the listener has to be removed on the way
    // out and not just when the event arrives.
    leftMachine.GoTo("Away");
    EXPECT_EQ(c.listeners(*this), before);

    auto& machine = Start(waiting, c.action);
    // Exactly one more: a wait that subscribed twice would fail here even if it ended correctly.
    EXPECT_EQ(c.listeners(*this), before + 1);
    c.others(*this);
    EXPECT_EQ(machine.ActiveStateName(), "Wait");
    c.goal(*this);
    EXPECT_EQ(machine.ActiveStateName(), "Held");
    EXPECT_EQ(c.listeners(*this), before);
    // The goal event was raised while this machine sat in "Away", and it must not have been moved
    // by it.
    EXPECT_EQ(leftMachine.ActiveStateName(), "Away");
  }
}

TEST_F(WaitActionsTest, AGoalAlreadyReachedEndsTheWaitOnEntryWhereTheWaitLooksAtTheGameState) {
  // The cases below sit on both sides of this state: two cards, the gate complete with the city
  // still open, and the fair at level 1. For example 2 lies in the range 2 to 2 but not in 0 to 1,
  // so owning more than the maximum does not end the wait either.
  items->Cards().Add("card_a", 2);
  Unlocks().ForceCompleteUnlock(kGate);
  UpgradeStates().ForceIncreaseLocationUpgrade(kFair);
  struct Case {
    const char* label;
    Json action;
    bool endsOnEntry;
  };
  const Case cases[] = {
      {"item in range", Action("WaitForPlayerItemInRange", {{"ItemName", "card_a"}, {"QuantityMin", 2}, {"QuantityMax", 2}}), true},
      {"item above range", Action("WaitForPlayerItemInRange", {{"ItemName", "card_a"}, {"QuantityMin", 0}, {"QuantityMax", 1}}), false},
      {"complete unlock", Action("WaitForUnlockComplete", {{"UnlockID", "UL_City_ParkGate"}}), true},
      {"open unlock", Action("WaitForUnlockComplete", {{"UnlockID", "UL_City"}}), false},
      {"level reached", Action("WaitForLocationUpgradeComplete", {{"LocationUpgradeID", "UP_Park_Fair"}, {"LocationUpgradeLevel", 1}}), true},
      {"level ahead", Action("WaitForLocationUpgradeComplete", {{"LocationUpgradeID", "UP_Park_Fair"}, {"LocationUpgradeLevel", 2}}), false},
      // Whatever the charge is now, only a later update counts.
      {"charge", Action("WaitForPlayerChargeToolInRange", {{"Tool", "CameraCharge"}, {"QuantityMin", 0}, {"QuantityMax", 10}}), false},
  };
  int n = 0;
  for (const auto& c : cases) {
    auto& machine = Start("OnEntry" + std::to_string(n++), c.action);
    // Read straight after Start with no step between, so a reached goal must finish the wait
    // during the entry itself.
    EXPECT_EQ(machine.ActiveStateName(), c.endsOnEntry ? "Held" : "Wait") << c.label;
  }
}

TEST_F(WaitActionsTest, AnUnlockStartWaitForwardsTapsOnTheQuestPersonOnceCollectedAndEndsAtTheStart) {
  objects->Place(kGuide, {3.f, 0.f, 3.f});
  GiveGuideQuest(1);
  // Taken before the scenario starts, so listeners the models keep on this event are part of the
  // baseline.
  const std::size_t startListeners = Unlocks().UnlockStarted.Count();
  auto& machine = Start("Gate", Action("WaitForUnlockStart", {{"UnlockID", "UL_City_ParkGate"}, {"QuestID", "guide"}}));
  EXPECT_EQ(machine.ActiveStateName(), "Wait");
  // The quest needs one card and none is held, so the wait leaves the guide alone for now.
  EXPECT_EQ(objects->ListenerCount(kGuide), 0u);

  items->Cards().Add("card_a", 1);
  // Completing the collection makes the wait hook the guide while it is already running, not just
  // on entry.
  ASSERT_EQ(objects->ListenerCount(kGuide), 1u);
  // A tap is forwarded as one from the heroine's place, and the handler is back for the next one.
  objects->Tap(kGuide);
  // A second tap would go unheard if the handler were used up by the first.
  objects->Tap(kGuide);
  EXPECT_EQ(objects->calls, (std::vector<std::string>{"click near NPC_City_Guide", "click near NPC_City_Guide"}));
  EXPECT_EQ(objects->ListenerCount(kGuide), 1u);
  // Losing the card makes the quest incomplete again, and the guide has to be released along with
  // it.
  items->Cards().Remove("card_a", 1);
  EXPECT_EQ(objects->ListenerCount(kGuide), 0u);
  // Hooks the guide once more, so the zero expected at the end proves a release when the wait
  // finishes and not one left over from the removed card.
  items->Cards().Add("card_a", 1);

  // Another unlock's start does not count; its own does, and it leaves no listener behind.
  Unlocks().StartUnlock(UnlockID::UL_City);
  EXPECT_EQ(machine.ActiveStateName(), "Wait");
  Unlocks().ForceCompleteUnlock(UnlockID::UL_City);
  Unlocks().StartUnlock(kGate);
  EXPECT_EQ(machine.ActiveStateName(), "Held");
  EXPECT_EQ(objects->ListenerCount(kGuide), 0u);
  // The wait must drop its listener on the start event as well as the one on the guide.
  EXPECT_EQ(Unlocks().UnlockStarted.Count(), startListeners);
}

TEST_F(WaitActionsTest, AnUnlockStartWaitWhoseQuestWentAwayFreesThePersonAndStillEndsAtTheStart) {
  objects->Place(kGuide, {3.f, 0.f, 3.f});
  // The card is there before the quest and the scenario, so the guide is hooked on entry, unlike
  // in the test above where the hook comes later.
  items->Cards().Add("card_a", 1);
  GiveGuideQuest(1);
  auto& machine = Start("Gate", Action("WaitForUnlockStart", {{"UnlockID", "UL_City_ParkGate"}, {"QuestID", "guide"}}));
  ASSERT_EQ(objects->ListenerCount(kGuide), 1u);
  Quests().RemoveQuest("guide");
  // The person's own taps reach her again, so the offer can still be opened there.
  EXPECT_EQ(objects->ListenerCount(kGuide), 0u);
  // Losing the quest ends the tap forwarding but not the wait, which still follows the unlock.
  Unlocks().StartUnlock(kGate);
  EXPECT_EQ(machine.ActiveStateName(), "Held");

  // An unlock under way already is no longer awaited.
  auto& late = Start("Late", Action("WaitForUnlockStart", {{"UnlockID", "UL_City_ParkGate"}, {"QuestID", "guide"}}));
  // The start event was raised before this entry and will not come again, so the wait has to look
  // at the state of the unlock or the scenario would hang.
  EXPECT_EQ(late.ActiveStateName(), "Held");
}

TEST_F(WaitActionsTest, AnUpgradeStartWaitCountsOnlyAStepThatLeadsToItsLevel) {
  struct Case {
    const char* label;
    int levelsUp;     // forced level increases before the entry
    bool stepUnderWay;
    int awaited;
    bool endsOnEntry;
  };
  // All cases await level 2. At level 1 with a step under way, that step leads to 2, so its start
  // has already happened. At level 2 the start is long past. At level 1 and ready, or at level 0,
  // it is still to come.
  const Case cases[] = {
      {"step to the level under way", 1, true, 2, true},
      {"one below, ready", 1, false, 2, false},
      {"level reached", 2, false, 2, true},
      {"two below", 0, false, 2, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Writes level and state straight into the record, so a case does not depend on what the one
    // before left behind, such as a step in progress.
    for (auto& record : UpgradeStates().GetLocationUpgradeStates())
      if (record->ID == kFair) {
        record->Level = c.levelsUp;
        record->LocationUpgradeState = c.stepUnderWay ? progress::LocationUpgradeState::InProgress
                                                      : progress::LocationUpgradeState::Ready;
      }
    // No quest called "none" is given here, so the outcome rests on the upgrade alone.
    auto& machine = Start("Fair" + std::to_string(n++),
                          Action("WaitForLocationUpgradeStart", {{"LocationUpgradeID", "UP_Park_Fair"},
                                                                 {"LocationUpgradeLevel", c.awaited},
                                                                 {"QuestID", "none"}}));
    EXPECT_EQ(machine.ActiveStateName(), c.endsOnEntry ? "Held" : "Wait");
    if (c.endsOnEntry) continue;
    // The start of a step that still ends below the awaited level does not count.
    Upgrades().StartLocationUpgrade(kFair);
    // A step raises the level by one. From level 1 it ends at 2 and satisfies the wait; from level
    // 0 it ends at 1, so the wait goes on.
    const bool leadsThere = c.levelsUp + 1 >= c.awaited;
    EXPECT_EQ(machine.ActiveStateName(), leadsThere ? "Held" : "Wait");
    // The "two below" machine is still waiting at this point and is made to let go.
    machine.GoTo("Away");
  }
}

TEST_F(WaitActionsTest, ACooldownQuestWaitEndsWhenTheQuestsTimeIsOverAndFollowsItsRestart) {
  auto wait = std::make_shared<progress::CooldownParam>();
  wait->SecondsToUnlock = 600;
  Quests().AddNewCooldownQuest("rest", "", "", kGuide, wait, true);
  // Counted after the quest is added and before the wait starts, so the final comparison shows
  // whether the wait left its listener on the quest log.
  const std::size_t logListeners = Quests().QuestModelChanged().Count();
  auto& machine = Start("Rest", Action("WaitForCooldownQuestToPass", {{"QuestId", "rest"}}));
  Advance(300);
  EXPECT_EQ(machine.ActiveStateName(), "Wait");
  // The quest starts over: its end moves 300 s further out, and the timer with it.
  Quests().AddNewCooldownQuest("rest", "", "", kGuide, std::make_shared<progress::CooldownParam>(*wait), true);
  // 601 s since the first start: past the old end at 600 s, but before the new one at 300 + 600 =
  // 900 s. A wait that kept its first timer would end here.
  Advance(301);
  EXPECT_EQ(machine.ActiveStateName(), "Wait");
  // Now at 901 s, just past the new end.
  Advance(300);
  EXPECT_EQ(machine.ActiveStateName(), "Held");
  EXPECT_EQ(Quests().QuestModelChanged().Count(), logListeners);

  // A cooldown over before the entry ends it at once.
  Advance(1000);
  // The quest is still in the log although its time is over, so this entry finds it and finishes
  // without setting out to wait.
  auto& over = Start("Over", Action("WaitForCooldownQuestToPass", {{"QuestId", "rest"}}));
  EXPECT_EQ(over.ActiveStateName(), "Held");
}

TEST_F(WaitActionsTest, ACooldownQuestWaitOnAMissingOrWrongQuestLogsAndDoesNotBlock) {
  // Exists under its id but is of another kind, which separates the wrong-type error from the
  // not-found one.
  Quests().AddNewTextQuest("talk", "", "", kGuide, true);
  auto wait = std::make_shared<progress::CooldownParam>();
  wait->SecondsToUnlock = 600;
  Quests().AddNewCooldownQuest("rest", "", "", kGuide, wait, true);
  struct Case {
    const char* quest;
    const char* error;
  };
  const Case cases[] = {
      {"nothing", "[OnDerivedEnter] Cant find quest with id = nothing"},
      {"talk", "[OnDerivedEnter] Tried to wait cooldown quest, but quest type is not a waitTime. talk"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A new capture for each case, so an error from the previous case cannot satisfy this one.
    engine::LogCapture log;
    auto& machine = Start("Bad" + std::to_string(n++), Action("WaitForCooldownQuestToPass", {{"QuestId", c.quest}}));
    // An error still finishes the action; otherwise a wrong id in a scenario would stop it for
    // good.
    EXPECT_EQ(machine.ActiveStateName(), "Held") << c.quest;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.quest;
  }
  // The quest goes away during the wait: logged, and the wait ends rather than waiting for ever.
  auto& machine = Start("Gone", Action("WaitForCooldownQuestToPass", {{"QuestId", "rest"}}));
  // Starts after the wait was entered, so the error checked below can only come from the removal.
  engine::LogCapture log;
  Quests().RemoveQuest("rest");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[OnQuestModelChanged] Cant find quest with id = rest"));
  EXPECT_EQ(machine.ActiveStateName(), "Held");
}

}  // namespace
}  // namespace scenarios
