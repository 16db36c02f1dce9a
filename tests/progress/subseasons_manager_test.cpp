// The re-weighting of spawn and star chances, the subseason's modifiers and the rating points of a collected
// card, with the fake game server online and offline.

#include "progress/subseasons_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "core/di/scene_object_builder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "progress/fake_season_consumables.h"
#include "tests/app/fake_save_controller.h"
#include "tests/app/packaged_settings.h"
#include "tests/progress/fake_task_manager.h"
#include "tests/progress/season_fixture.h"

namespace progress {
namespace {

using app::PackageType;
using collecting::CollectableType;
using engine::LogLevel;
using Weights = std::vector<std::int32_t>;

// Weights first become percentages of their total. An entry with a bonus gains it in points, and
// the entries without one shrink in proportion to fill what is left of 100. For {60, 30, 10} with
// 20 on the last, 10 + 20 = 30 leaves 70 for a former 90, so 60 * 70 / 90 = 46.7 and 30 * 70 / 90
// = 23.3. Results are rounded down, so a row may add up to less than 100.
TEST(RecalcSpawnWeightsTest, BonusedEntriesGainTheirPointsAndTheOthersShrinkToFillAHundred) {
  struct Case {
    const char* label;
    Weights weights;
    Weights extra;
    Weights expected;
  };
  // Bonused entries that pass 100 together are scaled back to it and the others get 0: {50, 50}
  // with {80, 60} gives 130 and 110, so 130 / 240 is 54 and 110 / 240 is 45. A bonus list may be
  // shorter than the weights; the entries it lacks count as 0. A total of 0 gives no percentages
  // to divide out, so {0, 0} with {5, 0} shows the bonus alone.
  const Case cases[] = {
      {"the tripod's 20 on the three stars", {60, 30, 10}, {0, 0, 20}, {46, 23, 30}},
      {"no bonus: plain percentages", {1, 1, 2}, {0, 0, 0}, {25, 25, 50}},
      {"bonuses above 100 share it all", {50, 50}, {80, 60}, {54, 45}},
      {"every weight 0", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {"the others sum to 0", {0, 10}, {0, 5}, {0, 100}},
      {"a zero weight stays 0 beside a bonus", {0, 10, 10}, {5, 0, 0}, {5, 47, 47}},
      {"fewer bonuses than weights", {3, 1}, {}, {75, 25}},
      {"one bonus on the first", {50, 30, 20}, {10, 0, 0}, {60, 24, 16}},
      {"the lost percent is not handed out", {2, 3, 5}, {0, 15, 0}, {15, 45, 39}},
      {"a bonus cut back to 100 leaves the others nothing", {10, 90}, {95, 0}, {100, 0}},
      {"all changed: scaled down to 100", {50, 50}, {30, 30}, {50, 50}},
      {"thirds floor to 33", {1, 1, 1}, {0, 0, 0}, {33, 33, 33}},
      {"a zero total with a bonus", {0, 0}, {5, 0}, {5, 0}},
  };
  for (const Case& c : cases) {
    // The function rewrites the weights it is given, so each row works on a copy, and both the
    // return value and the copy are compared.
    Weights weights = c.weights;
    EXPECT_EQ(RecalcSpawnWeights(weights, c.extra), c.expected) << c.label;
    EXPECT_EQ(weights, c.expected) << c.label << " (rewritten in place)";
  }
}

TEST(SubseasonsPercentSumsTest, TheChangedAndUnchangedSumsSplitByTheirBonus) {
  const std::vector<float> points{10.5f, 20.25f, 30.f};
  const Weights extra{0, 5, 0};
  // A bonus of 0 marks an entry as unchanged. The sums add up the points, not the bonuses: index 1
  // alone gives 20.25, and 10.5 + 30 gives 40.5.
  EXPECT_FLOAT_EQ(SubseasonsManager::GetChangedPercentsSum(points, extra), 20.25f);
  EXPECT_FLOAT_EQ(SubseasonsManager::GetUnchangedPercentsSum(points, extra), 40.5f);
}

// Runs the manager on the packaged definitions and settings with a fake save, task manager and
// consumables, so a test decides what the server answers and which consumables count. Replies go
// straight into ParseSubseasonsInfo, and cards come in through the character's event.
class SubseasonsManagerTest : public ::testing::Test {
 protected:
  SubseasonsManagerTest() {
    groups = app::DefinitionAsset::Load<app::CollectableGroupsDB>("Definitions/CollectableGroupsDB");
    player->SaveController = save;
    player->OnInjected();
    // Rating points are withheld during the tutorial, so it is off until a test turns it on.
    player->IsTutorialEnabled(false);
    tasks = world.CreateNode("TaskManager")->AddComponent<testing::FakeTaskManager>();
    container.RegisterSceneObject<online::ITaskManager>("TaskManager");
    container.RegisterInstance(groups);
    container.RegisterInstance(character);
    container.RegisterInstance(settings);
    container.RegisterInstance(player);
    container.RegisterInstance<ISeasonConsumablesModel>(consumables);
    manager = world.CreateNode("Server")->AddComponent<SubseasonsManager>();
  }
  void Subseason() {
    app::Package reply;
    reply.Data = testing::ReplyFixture("subseason.json", "SubseasonsData");
    manager->ParseSubseasonsInfo(reply);
  }
  // Raises the event instead of calling SendRatingPoints, so the manager's subscription, the group
  // lookup and the points table take part too.
  void Card(CollectableType type, const std::string& group, int stars) {
    character->CollectedCardSucccess.Raise(type, group, stars);
  }
  // at() throws when there is no such request or value, so a card that sent nothing fails the test
  // instead of reading out of range.
  float SentPoints(std::size_t i = 0) const {
    return static_cast<float>(tasks->requests.at(i).data.at(0).get<double>());
  }

  // Members are built in this order and destroyed in reverse, so the capture also covers the
  // set-up and outlives the engine.
  engine::LogCapture log;
  engine::ScopedResourceRoot resources{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  // Refers into the engine, so it must stay declared after it.
  engine::World& world = engine.GetWorld();
  core::di::SceneObjectBuilder container;
  std::shared_ptr<app::CollectableGroupsDB> groups;
  std::shared_ptr<app::ProjectSettingsDB> settings = app::testing::PackagedSettings();
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::PlayerModel> player = std::make_shared<app::PlayerModel>();
  std::shared_ptr<world::CharacterControl> character = std::make_shared<world::CharacterControl>();
  std::shared_ptr<testing::FakeSeasonConsumables> consumables = std::make_shared<testing::FakeSeasonConsumables>();
  // Both components sit on nodes of the world, so these plain pointers are good only as long as
  // the engine lives.
  testing::FakeTaskManager* tasks = nullptr;
  SubseasonsManager* manager = nullptr;
};

// The fixture's rarity modifier for owl and moth names no rareable group, so it is left out of the
// personal list and reported as a warning.
TEST_F(SubseasonsManagerTest, TheReplyKeepsThePersonalNamesAndDropsARarityModifierWithoutRareGroups) {
  Subseason();
  ASSERT_EQ(manager->PersonalModificators().size(), 1u);
  EXPECT_EQ(manager->PersonalModificators()[0].NamesList, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "***** [SubseasonsManager] : SKIP BECAUSE OF NO SUITABLE ENTITIES "
                                              "PERSONAL MODIFICATOR: NAMES: owl, moth | MOD: Rarity 7"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "***** [SubseasonsManager] : SUBSEASON: NAME: Spring | "));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "***** [SubseasonsManager] : COMMON MODIFICATOR: MOD: Rarity 10 | FILTERS: Groups, Location, "
                           "LightCycle, Weather | GROUPS: Familiars, Plants | LOCATION: Tree, Lake, Stone, Flower, "
                           "OpenField, Urban | LIGHTCYCLE: Morning, Afternoon, Evening, Night | WEATHER: Clear, Rain"));
  EXPECT_EQ(manager->Subseasons().size(), 1u);
  EXPECT_EQ(manager->CommonModificators().size(), 1u);

  // A Rarity modifier naming one rareable group keeps just that one.
  std::vector<app::PersonalModificator> personal(1);
  // Names are split at commas and trimmed before the rarity rule removes owl, so " lampwick ,owl"
  // ends as one clean name.
  personal[0].Names = " lampwick ,owl";
  personal[0].Modificator = {app::ModType::Rarity, 3};
  EXPECT_EQ(manager->ProcessPersonalModificators(personal).at(0).NamesList, (std::vector<std::string>{"lampwick"}));

  // Each reply replaces the lists.
  app::Package empty;
  // A reply carries three JSON texts in a fixed order: subseasons, common modifiers, personal
  // modifiers.
  empty.Data = {"[]", "[]", "[]"};
  manager->ParseSubseasonsInfo(empty);
  EXPECT_TRUE(manager->Subseasons().empty());
  EXPECT_TRUE(manager->CommonModificators().empty());
  EXPECT_TRUE(manager->PersonalModificators().empty());
}

// A group's chance adds up the modifiers that match both the group and the asked type. Bait comes
// on top whatever the type, but just for a rareable group: lampwick gets 10 + 15 = 25 for Rarity
// and 15 for Star and Rating.
TEST_F(SubseasonsManagerTest, TheBonusSumsMatchingModifiersAndTheBaitForRareableGroups) {
  Subseason();
  const app::CollectibleGroup& lampwick = *groups->GetByID("lampwick");
  EXPECT_EQ(manager->GetAdditionalChance(lampwick, ModType::Rarity), 10) << "every filter shares a bit";
  EXPECT_EQ(manager->GetAdditionalChance("lampwick", ModType::Star), 0);
  EXPECT_EQ(manager->GetAdditionalChance("unknown", ModType::Rarity), 0);
  consumables->chance[SeasonConsumableType::Bait] = 15;
  for (ModType type : {ModType::Rarity, ModType::Star, ModType::Rating})
    EXPECT_EQ(manager->GetAdditionalChance("lampwick", type), (type == ModType::Rarity ? 10 : 0) + 15);
  EXPECT_EQ(manager->GetAdditionalChance("cobblebloom", ModType::Star), 0) << "not rareable: no bait";

  // Personal names match exactly; a filter of 0 never matches.
  app::Package reply;
  // The 9 for Rarity is lost to its Filters of 0. The 4 for Star reaches cobblebloom but not
  // lampwick, because the list spells it with a capital.
  reply.Data = {"[]",
                R"([{"ModName":"n","Modificator":{"ModType":0,"Value":9},"Filters":0,"GroupTypeFilter":3,
                    "LocationTypeFilter":63,"LightCycleFilter":0,"WeatherFilter":3}])",
                R"([{"ModName":"p","Names":"cobblebloom, Lampwick","Modificator":{"ModType":1,"Value":4}}])"};
  manager->ParseSubseasonsInfo(reply);
  // The bait's 15 would otherwise be added to both lampwick results and hide their zeros.
  consumables->chance.clear();
  EXPECT_EQ(manager->GetAdditionalChance("lampwick", ModType::Rarity), 0);
  EXPECT_EQ(manager->GetAdditionalChance("cobblebloom", ModType::Star), 4);
  EXPECT_EQ(manager->GetAdditionalChance("lampwick", ModType::Star), 0);
}

// Points are looked up by card type and star count, doubled for a rareable group and then raised
// by the rating modifier as a percentage. A gap in the table, an unknown group or the tutorial
// ends the path before a request is made.
TEST_F(SubseasonsManagerTest, ACollectedCardSendsItsRatingPoints) {
  tasks->SetConnected(true);
  Card(CollectableType::Familiar, "lampwick", 3);
  ASSERT_EQ(tasks->Types(), (std::vector<PackageType>{PackageType::SendRating}));
  EXPECT_FLOAT_EQ(SentPoints(), 8.f) << "4 points for 3 stars, doubled for a rareable group";

  // 40 at three stars, a factor of 2 and a rating modifier of 25: 100.
  *settings = *app::testing::PackagedSettings(
      nlohmann::ordered_json::parse(R"({"_ratingPoints": [{"_groupType": 0, "_ratingPoints": [0, 10, 20, 40]}]})"));
  app::Package reply;
  reply.Data = {"[]",
                R"([{"ModName":"r","Modificator":{"ModType":2,"Value":25},"Filters":1,"GroupTypeFilter":1,
                    "LocationTypeFilter":63,"LightCycleFilter":15,"WeatherFilter":3}])",
                "[]"};
  manager->ParseSubseasonsInfo(reply);
  tasks->requests.clear();
  // 40 * 2 = 80, and 25 percent more makes 100.
  Card(CollectableType::Familiar, "lampwick", 3);
  ASSERT_EQ(tasks->requests.size(), 1u);
  EXPECT_EQ(SentPoints(), 100.f);

  // Outside the table: nothing sent, one warning.
  tasks->requests.clear();
  // The familiar row ends at index 3 and plants have no row; both cases count as having no points
  // and must not be read as 0 or out of range.
  Card(CollectableType::Familiar, "lampwick", 4);
  Card(CollectableType::Plant, "glowcap", 1);
  EXPECT_TRUE(tasks->requests.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SubseasonsManager] No rating points for Familiar with 4 stars"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SubseasonsManager] No rating points for Plant with 1 stars"));

  // The tutorial and unknown groups send nothing.
  Card(CollectableType::Familiar, "no_group", 1);
  player->IsTutorialEnabled(true);
  Card(CollectableType::Familiar, "lampwick", 1);
  EXPECT_TRUE(tasks->requests.empty());
}

// The three sends take the scripted replies in order: rejected, accepted, then a text that is no
// flag. The exact warning list shows that acceptance is silent and that the unreadable answer is
// reported as an error instead.
TEST_F(SubseasonsManagerTest, ARejectedRatingIsOnlyLoggedAndAMalformedReplyIsAnError) {
  tasks->SetConnected(true);
  tasks->Script(PackageType::SendRating, testing::ReplyFixture("subseason.json", "SendRating.rejected"));
  tasks->Script(PackageType::SendRating, testing::ReplyFixture("subseason.json", "SendRating.accepted"));
  tasks->Script(PackageType::SendRating, {"maybe"});
  for (int i = 0; i < 3; ++i) {
    manager->SendRatingPoints(2.5f);
    engine.Step(0.1f);
  }
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            (std::vector<std::string>{"***** [SubseasonsManager] : Rating points was not updated!"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SubseasonsManager] Malformed SendRating reply: no acceptance flag"));
}

// The task manager is never connected here. The exact Info list shows that the offline notice
// comes once for twenty cards, not once per card.
TEST_F(SubseasonsManagerTest, OfflineTwentyCardsSendNothingAndTheCardsOtherListenersStillRun) {
  int heard = 0;
  // Shares the event with the manager, so the count would fall short if the manager's handler
  // broke off the raise.
  character->CollectedCardSucccess += [&](CollectableType, std::string, std::int32_t) { ++heard; };
  for (int i = 0; i < 20; ++i) Card(CollectableType::Familiar, "lampwick", 3);
  EXPECT_EQ(heard, 20);
  EXPECT_TRUE(tasks->requests.empty());
  EXPECT_EQ(log.Messages(LogLevel::Info),
            (std::vector<std::string>{"[SubseasonsManager] Offline: SendRating waits for the server"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A reply has to be checked whole before a list is replaced. In the row with the unknown kind the
// first two lists are valid and empty, so taking them over one by one would already have emptied
// the subseasons when the bad modifier is met.
TEST_F(SubseasonsManagerTest, AMalformedSubseasonReplyChangesNothing) {
  Subseason();
  struct Case {
    const char* label;
    std::vector<app::Json> data;
  };
  const Case cases[] = {
      {"two lists", {"[]", "[]"}},
      {"not a list", {"[]", "{}", "[]"}},
      {"an unknown modifier kind", {"[]", "[]", R"([{"Names":"a","Modificator":{"ModType":7,"Value":1}}])"}},
      {"a weather flag outside its bits",
       {"[]",
        R"([{"Modificator":{"ModType":0,"Value":1},"Filters":1,"GroupTypeFilter":1,"LocationTypeFilter":1,
             "LightCycleFilter":1,"WeatherFilter":4}])",
        "[]"}},
  };
  for (const Case& c : cases) {
    // Without this the error from an earlier row would satisfy the check for the next one.
    log.Clear();
    app::Package reply;
    reply.Data = c.data;
    manager->ParseSubseasonsInfo(reply);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[SubseasonsManager] Malformed SubseasonsData reply: "))
        << c.label;
    EXPECT_EQ(manager->Subseasons().size(), 1u) << c.label;
    EXPECT_EQ(manager->PersonalModificators().size(), 1u) << c.label;
  }
}

// One bonus other than 0 is enough to log the weights and the bonuses in full; with zeros alone
// nothing is written. The flag picks the heading, false giving AFTER.
TEST_F(SubseasonsManagerTest, TheWeightsAreLoggedOnlyWithSomeBonus) {
  manager->LogWeights({5, 6}, {0, 0}, true);
  EXPECT_TRUE(log.Lines().empty());
  manager->LogWeights({5, 6}, {2, 0}, false);
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            (std::vector<std::string>{"***** [SubseasonsManager] : AFTER: ", "***** [SubseasonsManager] : WEIGHTS: 5 6 ",
                                      "***** [SubseasonsManager] : ADD PERCENTS: 2 0 "}));
}

}  // namespace
}  // namespace progress
