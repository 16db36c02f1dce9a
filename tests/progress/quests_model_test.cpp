/*
 * Checks how a quest log stores, counts, marks, reads and removes quests. A test acts through the
 * model or through the inventory, whose changes the model follows, then looks at the quests in the
 * save state and at a journal of the events raised. The journal keeps the events of different
 * kinds in one sequence, so their order is part of what is checked. Some tests also write to
 * stored quests directly, to reach a state without going through the model. The model gets its
 * services as plain fields, so these are set before OnInjected is called, and OnDispose closes
 * every test.
 */
#include "progress/quests_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fake_save_controller.h"
#include "app/time/time_fixture.h"
#include "tests/progress/collect_targets.h"
#include "engine/log.h"
#include "scenarios/quest_script_fixture.h"

namespace progress {
namespace {

using engine::LogLevel;
using world::InteractiveObjectID;
using Strings = std::vector<std::string>;

using testing::CollectTargets;

// The log over an in-memory game state, a plain inventory and two collectable groups, with every event
// written into one journal.
class QuestsModelTest : public ::testing::Test {
 protected:
  QuestsModelTest() {
    // A quest's target can name a group or a single item. Here "owl" counts owl_1 and owl_2
    // together, while "fern_1" counts that one item.
    groups->CollectibleGroups = {
        scenarios::testing::Group("owl", app::CollectibleGroupType::Familiars, {"owl_1", "owl_2"}),
        scenarios::testing::Group("fern", app::CollectibleGroupType::Plants, {"fern_1"}),
    };
    model->SaveController = save;
    model->PlayerItemsModel = items;
    model->CurrentTimeProvider = clock;
    model->CollectableGroupsDB = groups;
    model->questModelChanged += [this] { journal.push_back("changed"); };
    model->MarkedQuestChanged() += [this](std::shared_ptr<IQuest> q) { journal.push_back("marked " + q->GetId()); };
    model->OnDataRead += [this] { journal.push_back("read"); };
    model->QuestTimeHardSkipped += [this](std::string id) { journal.push_back("skipped " + id); };
    // The quest is looked up again inside the handler, so the "(still in)" suffix proves that the
    // event comes before the quest leaves the log.
    model->OnQuestPassed += [this](std::shared_ptr<IQuest> q) {
      journal.push_back("passed " + q->GetId() + (model->GetQuestById(q->GetId()) ? " (still in)" : ""));
    };
    model->OnInjected();
  }
  // The destructor body runs before the members are destroyed, so the model is disposed while its
  // save, clock, inventory and journal still exist.
  ~QuestsModelTest() override { model->OnDispose(); }

  app::ILimitedItemCollection& Inventory() { return items->Inventory(); }
  // Gives the stored quest itself and not a copy, so a test can also set its badge or status by
  // hand.
  Quest& Stored(const std::string& id) { return *save->state.Quests.at(id); }
  // An empty string stands for no marked quest.
  std::string Marked() {
    auto quest = model->GetMarkedQuest();
    return quest ? quest->GetId() : "";
  }
  // Each need pairs a group or item id with the amount wanted.
  void AddCollect(const std::string& id, std::vector<std::pair<std::string, int>> needs, bool marked = false) {
    model->AddNewCollectibleQuest(id, "t", "d", InteractiveObjectID::NPC_City_Guide, CollectTargets(std::move(needs)),
                                  marked);
  }

  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 5, 1, 10));
  // Has to stay above `items`, whose initialiser uses it.
  std::shared_ptr<app::CollectableGroupsDB> groups = std::make_shared<app::CollectableGroupsDB>();
  std::shared_ptr<scenarios::testing::FakePlayerItems> items =
      std::make_shared<scenarios::testing::FakePlayerItems>(groups);
  std::shared_ptr<QuestsModel> model = std::make_shared<QuestsModel>();
  Strings journal;
};

TEST_F(QuestsModelTest, StoringStampsCountsFlagsAndKeepsOneQuestMarked) {
  // The cards are held before the quest exists, so its counts must come from the inventory at the
  // moment of storing.
  Inventory().Add("owl_2", 3);
  // Moves the time away from the moment the model was set up, so a start stamp taken back then
  // would be five seconds short.
  clock->Advance(core::TimeSpan::FromSeconds(5));
  AddCollect("a", {{"owl", 2}, {"fern_1", 1}});
  // The first quest is marked although not asked to be, and says so before the log's change.
  EXPECT_EQ(journal, (Strings{"marked a", "changed"}));
  Quest& a = Stored("a");
  EXPECT_EQ(a.QuestStatus, QuestStatus::Collecting);
  EXPECT_EQ(a.RecencyStatus, RecencyStatus::New);
  EXPECT_EQ(a.CooldownParam->TimeQuestStart, clock->CurrentTimeUtc());
  EXPECT_EQ(a.CollectibleParams[0]->Collected, 2);  // held 3, capped at the need
  EXPECT_EQ(a.CollectibleParams[1]->Collected, 0);
  EXPECT_TRUE(model->HasNewData());

  journal.clear();
  // "a" already carries the mark, so an unmarked addition raises no "marked" event this time.
  model->AddNewTextQuest("b", "t", "d", InteractiveObjectID::NPC_City_Board, false);
  EXPECT_EQ(journal, (Strings{"changed"}));
  EXPECT_EQ(Marked(), "a");
  auto wait = std::make_shared<CooldownParam>();
  wait->SecondsToUnlock = 60;
  // Asking for the mark takes it from "a", as no two quests may carry it together.
  model->AddNewCooldownQuest("c", "t", "d", InteractiveObjectID::NPC_City_Board, wait, true);
  EXPECT_EQ(Marked(), "c");
  EXPECT_FALSE(Stored("a").Mark);
  // Compares pointers: the quest keeps the very object it was given, so the caller's later changes
  // to it show in the log.
  EXPECT_EQ(Stored("c").CooldownParam, wait);
  EXPECT_EQ(Stored("c").QuestStatus, QuestStatus::Cooldown);
  EXPECT_EQ(Stored("b").QuestStatus, QuestStatus::Text);
}

TEST_F(QuestsModelTest, AQuestStoredAgainReplacesTheOldOneInItsPlace) {
  AddCollect("a", {{"owl", 2}});
  AddCollect("b", {{"fern", 1}});
  // Lets the New badge below prove that the replacement starts afresh and does not inherit the old
  // badge.
  Stored("a").RecencyStatus = RecencyStatus::Readed;
  Inventory().Add("owl_1", 1);
  // The need rises from 2 to 5 and one owl is held, so the new quest must show 1 of 5.
  AddCollect("a", {{"owl", 5}});
  std::vector<std::string> order;
  for (const auto& quest : model->Quests()) order.push_back(quest->GetId());
  EXPECT_EQ(order, (Strings{"a", "b"}));
  EXPECT_EQ(Stored("a").RecencyStatus, RecencyStatus::New);
  EXPECT_EQ(Stored("a").CollectibleParams[0]->NeedToCollect, 5);
  EXPECT_EQ(Stored("a").CollectibleParams[0]->Collected, 1);
  // The replaced quest carried the only mark; the new one is not marked, and none is until a removal.
  EXPECT_EQ(Marked(), "");
  // No quest has this id, yet the call still repairs the missing mark and gives it to the first
  // quest in order.
  model->RemoveQuest("nothing");
  EXPECT_EQ(Marked(), "a");
}

TEST_F(QuestsModelTest, TheInventoryMovesCountsAndBadges) {
  AddCollect("a", {{"owl", 2}, {"fern_1", 1}});
  // Turns the New badge into Readed and lowers the flag, so the first step starts from a quiet
  // log.
  model->HasNewData(false);
  journal.clear();

  // The steps build on each other: each one starts from the counts, badge and flag that the step
  // before it left.
  struct Step {
    const char* what;
    std::function<void()> change;
    int owl, fern;
    RecencyStatus badge;
    bool newData;
  };
  const std::vector<Step> steps = {
      {"half collected", [&] { Inventory().Add("owl_1", 1); }, 1, 0, RecencyStatus::Readed, false},
      {"all collected", [&] {
         // Five owls are now held, but the count stops at the need of 2. Only with the fern does
         // every target reach its need, and the badge and the flag follow.
         Inventory().Add("owl_2", 4);
         Inventory().Add("fern_1", 1);
       }, 2, 1,
       RecencyStatus::Collected, true},
      {"read", [&] { model->HasNewData(false); }, 2, 1, RecencyStatus::CollectedAndReaded, false},
      {"another card, still read", [&] { Inventory().Add("owl_1", 1); }, 2, 1, RecencyStatus::CollectedAndReaded,
       false},
      {"a card sold", [&] { Inventory().Remove("fern_1", 1); }, 2, 0, RecencyStatus::Readed, false},
  };
  // One more owl changes nothing, since the target was already full and read. Losing the fern
  // drops its count to 0 and the badge to Readed, without raising the flag.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(Stored("a").CollectibleParams[0]->Collected, step.owl);
    EXPECT_EQ(Stored("a").CollectibleParams[1]->Collected, step.fern);
    EXPECT_EQ(Stored("a").RecencyStatus, step.badge);
    EXPECT_EQ(model->HasNewData(), step.newData);
  }
}

TEST_F(QuestsModelTest, AQuestWithoutTargetsIsCollectedAgainAfterEveryReadingTwice) {
  AddCollect("empty", {});
  // With no targets there is nothing left to collect, so any inventory change finds the quest
  // complete, even for an item it does not name.
  Inventory().Add("x", 1);
  EXPECT_EQ(Stored("empty").RecencyStatus, RecencyStatus::Collected);
  model->HasNewData(false);
  EXPECT_EQ(Stored("empty").RecencyStatus, RecencyStatus::CollectedAndReaded);
  // A quest already collected and read does not raise the flag again. The next reading takes it
  // down to Readed, and from there the following inventory change makes it Collected once more.
  Inventory().Add("x", 1);
  EXPECT_FALSE(model->HasNewData());
  model->HasNewData(false);
  EXPECT_EQ(Stored("empty").RecencyStatus, RecencyStatus::Readed);
  Inventory().Add("x", 1);
  EXPECT_EQ(Stored("empty").RecencyStatus, RecencyStatus::Collected);
  EXPECT_TRUE(model->HasNewData());
}

TEST_F(QuestsModelTest, AnInventoryChangeSaysSoOnlyWhenACollectingQuestHasTargets) {
  Inventory().Add("x", 1);
  model->AddNewTextQuest("text", "t", "d", InteractiveObjectID::NPC_City_Board, false);
  AddCollect("none", {});
  journal.clear();
  // The text quest is not collecting and "none" has no targets, so the journal stays empty,
  // although the badge of "none" turns Collected.
  Inventory().Add("x", 1);
  EXPECT_EQ(journal, Strings{});
  AddCollect("a", {{"fern", 1}});
  journal.clear();
  Inventory().Add("x", 1);  // no count moves, yet the log says it changed
  EXPECT_EQ(journal, (Strings{"changed"}));
}

TEST_F(QuestsModelTest, RemovingKeepsAMarkAndClearsTheFlagWhenNothingNewIsLeft) {
  AddCollect("a", {{"owl", 1}});
  AddCollect("b", {{"fern", 1}});
  model->AddNewTextQuest("c", "t", "d", InteractiveObjectID::NPC_City_Board, false);
  // Only "a" is left New. A Collected badge does not hold the flag, so removing "a" is enough to
  // clear it.
  Stored("b").RecencyStatus = RecencyStatus::Collected;
  Stored("c").RecencyStatus = RecencyStatus::Readed;
  journal.clear();
  model->RemoveQuest("a");
  // "a" was the last New quest: the flag clears (the badges are read) and the first remaining one is marked.
  EXPECT_EQ(journal, (Strings{"passed a (still in)", "read", "changed", "marked b"}));
  EXPECT_FALSE(model->HasNewData());
  EXPECT_EQ(Stored("b").RecencyStatus, RecencyStatus::CollectedAndReaded);
  EXPECT_EQ(Stored("c").RecencyStatus, RecencyStatus::Readed);

  journal.clear();
  // Unlike a real removal, this raises nothing: "b" already has the mark and the flag is already
  // down.
  model->RemoveQuest("unknown");
  EXPECT_EQ(journal, Strings{});
  // Each real removal reports "read" even though the flag was down before it. The last one has no
  // "marked" event, because no quest is left to take the mark.
  model->RemoveQuest("b");
  model->RemoveQuest("c");
  EXPECT_EQ(journal, (Strings{"passed b (still in)", "read", "changed", "marked c", "passed c (still in)", "read",
                              "changed"}));
  EXPECT_EQ(Marked(), "");
}

TEST_F(QuestsModelTest, MarkingAnnouncesEvenAnAlreadyMarkedQuestAndIgnoresUnknownIds) {
  AddCollect("a", {});
  AddCollect("b", {});
  journal.clear();
  // "a" took the mark as the first quest, so the first call moves it and the second repeats it.
  // Both are announced, while the unknown id changes nothing.
  model->ChangeMarkedQuest("b");
  model->ChangeMarkedQuest("b");
  model->ChangeMarkedQuest("zzz");
  EXPECT_EQ(journal, (Strings{"marked b", "marked b"}));
  EXPECT_FALSE(Stored("a").Mark);
}

TEST_F(QuestsModelTest, ANewWaitKeepsItsStartAndFlagsTheQuestNew) {
  auto wait = std::make_shared<CooldownParam>();
  wait->SecondsToUnlock = 600;
  model->AddNewCooldownQuest("w", "t", "d", InteractiveObjectID::NPC_City_Board, wait, false);
  // Copied out now, because the stored quest shares `wait` with the test and a new stamp would
  // otherwise change both sides of the comparison.
  const core::DateTime start = wait->TimeQuestStart;
  model->HasNewData(false);
  journal.clear();
  // A wait of zero seconds leaves nothing to wait for, so the change is followed by the "skipped"
  // event.
  wait->SecondsToUnlock = 0;
  model->ChangeQuestCooldown("w", wait);
  EXPECT_EQ(journal, (Strings{"changed", "skipped w"}));
  EXPECT_EQ(Stored("w").RecencyStatus, RecencyStatus::New);
  EXPECT_EQ(Stored("w").CooldownParam->TimeQuestStart, start);
  EXPECT_TRUE(model->HasNewData());

  // Opened only here, so it captures just the call with the unknown id.
  engine::LogCapture log;
  journal.clear();
  model->ChangeQuestCooldown("missing", std::make_shared<CooldownParam>());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cant modify quest. no quest with id = missing"));
  EXPECT_EQ(journal, Strings{});
}

TEST_F(QuestsModelTest, TheSpawningsQuestionsLookAtGroupsOnly) {
  AddCollect("items", {{"owl_1", 2}});
  EXPECT_FALSE(model->CheckIfAnyQuestsRequires("owl"));  // an item id is not its group
  // "items" came first and has the mark, so finding "fern" here shows that the first question
  // looks at unmarked quests too.
  AddCollect("groups", {{"owl", 1}, {"fern", 1}});
  EXPECT_TRUE(model->CheckIfAnyQuestsRequires("fern"));
  EXPECT_FALSE(model->CheckIfAnyQuestsRequires("fox"));

  // The marked quest is "items": it names no group.
  EXPECT_FALSE(model->CheckIfMarkedQuestsRequiresAndNotCollected("owl"));
  model->ChangeMarkedQuest("groups");
  EXPECT_TRUE(model->CheckIfMarkedQuestsRequiresAndNotCollected("owl"));
  // One owl meets the need of 1, so "owl" is no longer asked for, while "fern" stands at 0 of 1.
  Inventory().Add("owl_2", 1);
  EXPECT_FALSE(model->CheckIfMarkedQuestsRequiresAndNotCollected("owl"));
  EXPECT_TRUE(model->CheckIfMarkedQuestsRequiresAndNotCollected("fern"));
  // The text quest takes the mark and has no targets. The unfinished fern of "groups" then no
  // longer counts, because only the marked quest is asked.
  model->AddNewTextQuest("talk", "t", "d", InteractiveObjectID::NPC_City_Board, true);
  EXPECT_FALSE(model->CheckIfMarkedQuestsRequiresAndNotCollected("fern"));
}

TEST_F(QuestsModelTest, TheUnpassedQuestsAreReadAfreshOnEveryWalk) {
  // Taken while the log is still empty; a list filled at this point would stay empty for the rest
  // of the test.
  auto unpassed = model->GetUnPassedQuests();
  AddCollect("a", {});
  AddCollect("b", {});
  // The quest stays in the log and only its status changes, so the walk itself has to leave it
  // out.
  Stored("a").QuestStatus = QuestStatus::Passed;
  auto ids = [&] {
    Strings walked;
    for (const auto& quest : unpassed) walked.push_back(quest->GetId());
    return walked;
  };
  EXPECT_EQ(ids(), Strings{"b"});
  // With "c" added and "b" removed, the same `unpassed` object gives only "c", as "a" is still
  // passed.
  AddCollect("c", {});
  model->RemoveQuest("b");
  EXPECT_EQ(ids(), Strings{"c"});
}

}  // namespace
}  // namespace progress
