// The default quest log, unlocks and upgrades that stand in until their own models are registered: what the
// quest-script commands rely on of them.

#include <gtest/gtest.h>

#include "scenarios/quest_script_fixture.h"

namespace progress {
namespace {

using engine::LogLevel;

// Marked reads the saved quests directly instead of asking the log for its marked quest, so a test
// would notice two marks at once, or none. Target fills in what is asked for and leaves Collected
// to the log, which counts it from the inventory.
class DefaultPortsTest : public scenarios::testing::QuestScriptFixture {
 protected:
  // The tests pass either a group such as "owl", toward which owl_1 and owl_4 both count, or a
  // single card such as "fern_4".
  std::shared_ptr<CollectibleParam> Target(const std::string& name, int need) {
    auto target = std::make_shared<CollectibleParam>();
    target->CollectItemName = name;
    target->NeedToCollect = need;
    return target;
  }
  std::vector<std::string> Marked() {
    std::vector<std::string> ids;
    for (const auto& [id, quest] : State().Quests)
      if (quest->Mark) ids.push_back(id);
    return ids;
  }
};

TEST_F(DefaultPortsTest, TheQuestLogStoresEachKindAndKeepsOneQuestMarked) {
  int changes = 0;
  Quests()->QuestModelChanged() += [&] { ++changes; };
  Quests()->AddNewTextQuest("a", "A", "a", kGirls, false);
  EXPECT_EQ(Marked(), std::vector<std::string>{"a"});  // the only quest is marked
  auto cooldown = std::make_shared<CooldownParam>();
  cooldown->SecondsToUnlock = 9;
  Quests()->AddNewCooldownQuest("b", "B", "b", kGuide, cooldown, false);
  EXPECT_EQ(Marked(), std::vector<std::string>{"a"});
  // Passing true moves the mark: a loses it in the same call, otherwise the list would hold both a
  // and c.
  Quests()->AddNewCollectibleQuest("c", "C", "c", kGuide, {Target("owl", 1)}, true);
  EXPECT_EQ(Marked(), std::vector<std::string>{"c"});
  // One raise for each stored quest, whether or not the mark moved with it.
  EXPECT_EQ(changes, 3);

  auto b = Quest("b");
  EXPECT_EQ(b->GetQuestType(), QuestType::WaitTime);
  EXPECT_EQ(b->GetQuestStatus(), QuestStatus::Cooldown);
  EXPECT_EQ(b->GetCooldownParam(), cooldown);  // kept as given, started now
  // The log writes the start time into the caller's own object. The exact comparison holds because
  // the test does not move the clock between storing b and this line.
  EXPECT_EQ(cooldown->TimeQuestStart, clock->CurrentTimeUtc());
  EXPECT_EQ(Quest("a")->GetQuestStatus(), QuestStatus::Text);
  EXPECT_EQ(Quest("c")->GetQuestStatus(), QuestStatus::Collecting);
  EXPECT_TRUE(State().QuestStateHasNewData);

  // Stored again under an id: replaced in place.
  Quests()->AddNewTextQuest("a", "A2", "a", kGirls, false);
  // Removing the old a and appending the new one would give b, c, a here.
  std::vector<std::string> order;
  for (const auto& [id, quest] : State().Quests) order.push_back(id);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Quest("a")->GetQuestTitle(), "A2");

  // Removing the marked quest marks the first one left; an absent id changes nothing.
  Quests()->RemoveQuest("c");
  EXPECT_EQ(Marked(), std::vector<std::string>{"a"});
  Quests()->RemoveQuest("absent");
  // Three first stores, the second store of a and the removal of c make five; moving the mark back
  // to a adds no raise of its own.
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(Quest("absent"), nullptr);
}

TEST_F(DefaultPortsTest, TheCollectCountsFollowTheInventory) {
  Quests()->AddNewCollectibleQuest("q", "T", "D", kGirls, {Target("owl", 3), Target("fern_4", 1)}, false);
  Quests()->AddNewTextQuest("t", "T", "D", kGirls, false);
  int changes = 0;
  // Subscribed after both quests are stored, so that the count covers the inventory changes alone.
  Quests()->QuestModelChanged() += [&] { ++changes; };
  GiveCards("owl_1", 2);
  GiveCards("owl_4", 5);
  GiveCards("fern_4", 1);
  // The same target objects are read again after cards are taken away, so the log has to update
  // them in place and not swap in new ones.
  const auto& targets = Quest("q")->GetCollectibleParams();
  // Two owl_1 and five owl_4 make seven owls, capped at the need of 3.
  EXPECT_EQ(targets[0]->Collected, 3);  // never above the need
  EXPECT_EQ(targets[1]->Collected, 1);
  // Three gifts, three raises: the owls went from 0 to 2 and from 2 to 3, the fern from 0 to 1.
  // The number of cards in a gift does not matter.
  EXPECT_EQ(changes, 3);
  items->Cards().Remove("owl_4", 5);
  // The count comes from what is held, not from the capped 3: seven less five leaves 2, so
  // progress can also go down.
  EXPECT_EQ(targets[0]->Collected, 2);

  // Counted at once when stored, and after the log was made over a saved inventory.
  Quests()->AddNewCollectibleQuest("r", "T", "D", kGirls, {Target("fern", 2)}, false);
  EXPECT_EQ(Quest("r")->GetCollectibleParams()[0]->Collected, 1);
  // Spoils the saved count on purpose. The 1 found after the restart can then only come from
  // counting the inventory again.
  State().Quests.at("r")->CollectibleParams[0]->Collected = 0;
  Restart();
  EXPECT_EQ(Quest("r")->GetCollectibleParams()[0]->Collected, 1);
}

TEST_F(DefaultPortsTest, AnUnlockIsWhatItsRecordSaysElseWhatItsDefinitionStartsWith) {
  auto define = [&](app::UnlockID id, bool initiallyUnlocked) {
    app::LocationUnlockDefinition definition;
    definition.ID = id;
    definition.InitialUnlocked = initiallyUnlocked;
    unlocks->LocationUnlocks.push_back(definition);
  };
  define(app::UnlockID::UL_City, true);
  define(app::UnlockID::UL_City_ParkGate, false);
  define(app::UnlockID::UL_Forest, false);
  define(app::UnlockID::UL_Attic, true);
  auto model = Container().Resolve<IUnlocksModel>();
  // A new game: only the areas open from the start.
  EXPECT_EQ(model->GetUnlockState(), app::UnlockID::UL_City | app::UnlockID::UL_Attic);
  auto record = [&](app::UnlockID id, UnlockState state) {
    auto saved = std::make_shared<UnlocksState>();
    saved->ID = id;
    saved->UnlockState = state;
    State().Unlocks.push_back(saved);
  };
  // The records are added after the model has already answered once, so it has to look at the
  // saved list again for later questions and may not keep its first answer.
  record(app::UnlockID::UL_City, UnlockState::InProgress);  // a record wins over the definition
  record(app::UnlockID::UL_Forest, UnlockState::Complete);
  record(app::UnlockID::UL_Park_Lookout, UnlockState::Finished);  // saved, not defined
  // One case for each source of an answer. Without a record, a definition gives Complete when it
  // starts unlocked and Available when it does not.
  const std::pair<app::UnlockID, UnlockState> cases[] = {
      {app::UnlockID::UL_City, UnlockState::InProgress},
      {app::UnlockID::UL_City_ParkGate, UnlockState::Available},
      {app::UnlockID::UL_Forest, UnlockState::Complete},
      {app::UnlockID::UL_Attic, UnlockState::Complete},
      {app::UnlockID::UL_Park_Lookout, UnlockState::Finished},
      {app::UnlockID::UL_Forest_BusStop, UnlockState::Complete},  // neither record nor definition
  };
  for (const auto& [id, state] : cases) EXPECT_EQ(model->GetUnlockState(id), state) << core::EnumToString(id);
  // The combined value holds less than the single answers suggest. City drops out because its
  // record says InProgress, Park_Lookout is Finished but not Complete, and Forest_BusStop is
  // absent although asking for it alone gives Complete, since no record or definition names it.
  EXPECT_EQ(model->GetUnlockState(), app::UnlockID::UL_Forest | app::UnlockID::UL_Attic);
}

TEST_F(DefaultPortsTest, TheSpawningAsksWhichGroupsTheQuestsNeed) {
  // Collecting quests name a group; the marked Collect quest counts what is still missing.
  Quests()->AddNewCollectibleQuest("owls", "T", "D", kGirls, {Target("owl", 2)}, false);
  // The first quest was marked for being alone; true moves the mark here, which leaves owls as a
  // collecting quest without the mark.
  Quests()->AddNewCollectibleQuest("ferns", "T", "D", kGirls, {Target("fern", 1)}, true);
  Quests()->AddNewTextQuest("text", "T", "D", kGirls, false);
  EXPECT_TRUE(Quests()->CheckIfAnyQuestsRequires("owl"));
  EXPECT_TRUE(Quests()->CheckIfAnyQuestsRequires("fern"));
  EXPECT_FALSE(Quests()->CheckIfAnyQuestsRequires("moth"));
  EXPECT_TRUE(Quests()->CheckIfMarkedQuestsRequiresAndNotCollected("fern"));
  EXPECT_FALSE(Quests()->CheckIfMarkedQuestsRequiresAndNotCollected("owl"));  // not the marked one
  GiveCards("fern_4", 1);
  EXPECT_FALSE(Quests()->CheckIfMarkedQuestsRequiresAndNotCollected("fern"));  // collected enough
  // This check goes by the quest's status and not by its counts: ferns has its 1 of 1 but has not
  // been completed.
  EXPECT_TRUE(Quests()->CheckIfAnyQuestsRequires("fern"));                     // still collecting
  // The status is set on the saved quest itself, with no call to the log, so the next check has to
  // read it afresh.
  State().Quests.at("owls")->QuestStatus = QuestStatus::Completed;
  EXPECT_FALSE(Quests()->CheckIfAnyQuestsRequires("owl"));
  std::vector<std::string> ids;
  for (const auto& quest : Quests()->Quests()) ids.push_back(quest->GetId());
  // Alphabetical order would put ferns first; the log hands its quests out in the order they were
  // stored.
  EXPECT_EQ(ids, (std::vector<std::string>{"owls", "ferns", "text"}));
}

TEST_F(DefaultPortsTest, AnUpgradeRunsItsLevelsAndCanBeForcedToTheLast) {
  const auto tree = LocationUpgradeID::UP_Attic_ChristmasTree;
  std::vector<std::string> events;
  Upgrades()->LocationUpgradeStarted() += [&](LocationUpgradeID) { events.push_back("started"); };
  Upgrades()->LocationUpgradeFinished() += [&](LocationUpgradeID) { events.push_back("finished"); };
  Upgrades()->LocationUpgradeComplete() += [&](LocationUpgradeID) { events.push_back("complete"); };
  std::vector<LocationUpgradeState> states;
  // The tree has four levels, 0 to 3, so three rounds take it to the last. The first two rounds
  // end in Ready because a further level follows, the third in Complete.
  for (int level = 0; level < 3; ++level) {
    Upgrades()->StartLocationUpgrade(tree);
    Upgrades()->CompleteLocationUpgrade(tree);  // not finished yet: nothing
    Upgrades()->FinishLocationUpgrade(tree);
    Upgrades()->CompleteLocationUpgrade(tree);
    states.push_back(Upgrades()->GetLocationUpgradeState(tree));
  }
  EXPECT_EQ(states, (std::vector<LocationUpgradeState>{LocationUpgradeState::Ready, LocationUpgradeState::Ready,
                                                       LocationUpgradeState::Complete}));
  // Three rounds of started, finished and complete. A raise from the early complete call would
  // push the count above nine.
  EXPECT_EQ(events.size(), 9u);
  EXPECT_EQ(Upgrades()->Record(tree)->Level, 3);
  // The rounds share a single record. The assertion stops the test here if that fails, before the
  // list is cleared.
  ASSERT_EQ(State().LocationUpgrades.size(), 1u);

  // Without a record the tree counts as being at level 0 again, and the calls below have to cope
  // with the empty list.
  State().LocationUpgrades.clear();
  Upgrades()->StartLocationUpgrade(tree);
  // Forced while the upgrade is InProgress: it jumps from level 0 to 3 without a finish and
  // without stopping at the levels between.
  Upgrades()->ForceMaximizeLocationUpgrade(tree);
  EXPECT_EQ(Upgrades()->GetLocationUpgradeState(tree), LocationUpgradeState::Complete);
  EXPECT_EQ(Upgrades()->Record(tree)->Level, 3);
  // The start above added its own entry after the nine, so a last entry of "complete" comes from
  // the forced jump.
  EXPECT_EQ(events.back(), "complete");

  // An upgrade without a definition is reported in the log and nothing is thrown.
  Upgrades()->ForceMaximizeLocationUpgrade(LocationUpgradeID::UP_Park_Fair);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find location upgrade with ID=UP_Park_Fair"));
}

TEST_F(DefaultPortsTest, TheUnlockCheatCompletesEverySavedRecordInOrder) {
  // Three different starting states, listed in the order in which the cheat has to raise them.
  for (auto [id, state] : {std::pair{app::UnlockID::UL_Forest, UnlockState::Available},
                           std::pair{app::UnlockID::UL_City, UnlockState::Complete},
                           std::pair{app::UnlockID::UL_Attic, UnlockState::InProgress}}) {
    auto saved = std::make_shared<UnlocksState>();
    saved->ID = id;
    saved->UnlockState = state;
    State().Unlocks.push_back(saved);
  }
  auto model = Container().Resolve<IUnlocksModel>();
  std::vector<app::UnlockID> raised;
  model->UnlockComplete() += [&](app::UnlockID id) { raised.push_back(id); };
  model->DEBUG_UnlockAll();
  EXPECT_EQ(raised, (std::vector<app::UnlockID>{app::UnlockID::UL_Forest, app::UnlockID::UL_City,
                                                app::UnlockID::UL_Attic}))
      << "one for each record, the complete one too";
  for (const auto& record : State().Unlocks) EXPECT_EQ(record->UnlockState, UnlockState::Complete);
}

TEST_F(DefaultPortsTest, TheUpgradeCheatsMoveOneLevelWhileReadyOrCompleteWhatComesBeforeTheAttic) {
  const auto tree = LocationUpgradeID::UP_Attic_ChristmasTree;
  // Appended after the fixture's own tree, which gives the order tree, attic, owl house. The last
  // check of this test depends on it.
  unlocks->LocationUpgrades.push_back(Upgrade(LocationUpgradeID::UP_Attic_Attic, 3));
  unlocks->LocationUpgrades.push_back(Upgrade(LocationUpgradeID::UP_Forest_OwlHouse, 2));
  int completes = 0;
  Upgrades()->LocationUpgradeComplete() += [&](LocationUpgradeID) { ++completes; };

  Upgrades()->ForceDecreaseLocationUpgrade(tree);
  EXPECT_EQ(Upgrades()->Record(tree)->Level, 0) << "no level below the first";
  for (int i = 0; i < 5; ++i) Upgrades()->ForceIncreaseLocationUpgrade(tree);
  EXPECT_EQ(Upgrades()->Record(tree)->Level, 3) << "up to the last of four levels, no further";
  // Reaching the last level by single steps leaves the record Ready, whereas forcing the maximum
  // sets Complete.
  EXPECT_EQ(Upgrades()->GetLocationUpgradeState(tree), LocationUpgradeState::Ready);
  // Five increases but three raises: the two past the last level raise nothing, and neither did
  // the decrease at level 0.
  EXPECT_EQ(completes, 3);
  Upgrades()->ForceDecreaseLocationUpgrade(tree);
  EXPECT_EQ(Upgrades()->Record(tree)->Level, 2);
  Upgrades()->StartLocationUpgrade(tree);
  Upgrades()->ForceIncreaseLocationUpgrade(tree);
  Upgrades()->ForceDecreaseLocationUpgrade(tree);
  EXPECT_EQ(Upgrades()->Record(tree)->Level, 2) << "an upgrade on its way is left alone";
  // The fourth raise came from the step down from 3 to 2, as a decrease raises the same event. The
  // two calls made while the upgrade was InProgress added none.
  EXPECT_EQ(completes, 4);

  State().LocationUpgrades.clear();
  // Called on an empty list: the cheat makes the missing records for all three definitions before
  // it works through them, so the untouched ones show up as Ready at 0.
  Upgrades()->DEBUG_UpgradeAll();
  std::vector<std::pair<LocationUpgradeState, int>> after;
  for (const auto& record : State().LocationUpgrades) after.emplace_back(record->LocationUpgradeState, record->Level);
  EXPECT_EQ(after, (std::vector<std::pair<LocationUpgradeState, int>>{{LocationUpgradeState::Complete, 3},
                                                                      {LocationUpgradeState::Ready, 0},
                                                                      {LocationUpgradeState::Ready, 0}}))
      << "the records from the attic's on stay as they are";
}

}  // namespace
}  // namespace progress
