#include "world/character_control.h"

#include <gtest/gtest.h>

#include "app/items/collectable_groups_db.h"
#include "app/items/limited_item_collection.h"
#include "app/models/permoment_collect_model.h"
#include "app/models/player_items_model.h"
#include "engine/delegate.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "world/player_agent.h"
#include "../engine/glm_matchers.h"
#include "../engine/recorder.h"

namespace world {
namespace {

using engine::testing::Near;

struct CharacterControlTest : engine::testing::EngineFixture, ::testing::Test {
  CharacterControl control;
  std::vector<std::string> reports;

  CharacterControlTest() {
    control.PlayerMoved.Subscribe([this] { reports.push_back("moved"); });
    control.PlayerStopped.Subscribe([this] { reports.push_back("stopped"); });
    control.CutPlantProgressComplete.Subscribe([this] { reports.push_back("cut"); });
  }
  PlayerAgent* MakeAgent(const std::string& name, const glm::vec3& position) {
    engine::Node* node = world.CreateNode(name);
    node->GetTransform().SetPosition(position);
    return node->AddComponent<PlayerAgent>();
  }
  static engine::Ref<IPlayerAgent> RefTo(PlayerAgent* agent) { return engine::Ref<PlayerAgent>::FromThis(agent); }
};

TEST_F(CharacterControlTest, TheRegisteredAgentIsWhereTheHeroineIsAndItsReportsArePassedOn) {
  EXPECT_FALSE(control.HasAnyAgentregistered());
  EXPECT_THAT(control.CharWorldPosition(), Near(glm::vec3(0.f)));
  control.CharWorldPosition({1.f, 1.f, 1.f});

  PlayerAgent* agent = MakeAgent("Heroine", {2.f, 0.f, 3.f});
  control.Register(RefTo(agent));
  EXPECT_TRUE(control.HasAnyAgentregistered());
  EXPECT_THAT(control.CharWorldPosition(), Near(glm::vec3(2.f, 0.f, 3.f)));
  control.CharWorldPosition({5.f, 0.f, 5.f});
  EXPECT_THAT(agent->GetTransform().GetPosition(), Near(glm::vec3(5.f, 0.f, 5.f)));

  agent->Moved().Raise();
  agent->Stopped().Raise();
  agent->CutPlantProgressComplete().Raise();
  EXPECT_EQ(reports, (std::vector<std::string>{"moved", "stopped", "cut"}));

  control.Unregister(RefTo(agent));
  EXPECT_FALSE(control.HasAnyAgentregistered());
  agent->Moved().Raise();
  agent->CutPlantProgressComplete().Raise();
  EXPECT_EQ(reports.size(), 3u);
}

TEST_F(CharacterControlTest, UnsetHandlesDoNothing) {
  PlayerAgent* agent = MakeAgent("Heroine", {2.f, 0.f, 3.f});
  control.Register(RefTo(agent));
  control.Register({});
  control.Unregister({});
  EXPECT_TRUE(control.HasAnyAgentregistered());
  EXPECT_THAT(control.CharWorldPosition(), Near(glm::vec3(2.f, 0.f, 3.f)));
}

TEST_F(CharacterControlTest, AnAgentGoingWithItsSceneIsForgottenWhenItsSpawnPointUnregistersIt) {
  PlayerAgent* agent = MakeAgent("Heroine", {2.f, 0.f, 3.f});
  auto handle = RefTo(agent);
  control.Register(handle);
  engine::Destroy(&agent->GetNode());
  // Already pending destruction: the handle reads as absent but still names the agent.
  control.Unregister(handle);
  EXPECT_FALSE(control.HasAnyAgentregistered());
  EXPECT_THAT(control.CharWorldPosition(), Near(glm::vec3(0.f)));
  engine.Step(0.02f);
  EXPECT_FALSE(control.HasAnyAgentregistered());
}

// The inventory as a bag of a fixed capacity, without the game state behind it.
struct BagOfItems final : app::IPlayerItemsModel {
  app::LimitedItemWithChargesCollection bag{1, {}, {}};
  engine::Event<std::int32_t> increaseSuccess;
  engine::Event<> increaseFailed;
  engine::Event<std::int32_t>& IncreaseSuccess() override { return increaseSuccess; }
  engine::Event<>& IncreaseFailed() override { return increaseFailed; }
  app::ILimitedItemCollection& Inventory() override { return bag; }
  std::int32_t GetConcreteItemQuantity(const std::string& id) override { return bag.GetQuantity(id); }
  std::int32_t GetCollectableGroupItemsQuantity(const std::string&) override { return 0; }
  std::int32_t GetPriceToIncreaseCapacity() override { return 0; }
  void IncreaseInventoryCapacity(std::int32_t, bool, bool) override {}
};

struct CharacterCollectTest : CharacterControlTest {
  std::shared_ptr<BagOfItems> items = std::make_shared<BagOfItems>();
  std::shared_ptr<app::PermomentCollectModel> pending = std::make_shared<app::PermomentCollectModel>();
  std::vector<std::string> cards;

  CharacterCollectTest() {
    auto groups = std::make_shared<app::CollectableGroupsDB>();
    groups->CollectibleGroups.resize(2);
    groups->CollectibleGroups[0].Name = "owl";
    groups->CollectibleGroups[0].ItemsId = {"owl_1", "owl_2", "owl_3", "owl_4"};
    groups->CollectibleGroups[1].Name = "fern";
    groups->CollectibleGroups[1].ItemsId = {"fern", "fern_rare"};
    control.CollectableGroupsDB = groups;
    control.PlayerItemsModel = items;
    control.PermomentCollectModel = pending;
    control.CollectedCardSucccess.Subscribe([this](collecting::CollectableType type, std::string name, std::int32_t stars) {
      cards.push_back(core::EnumToString(type) + " " + name + " " + std::to_string(stars));
    });
    control.CollectedCardFailed.Subscribe([this] { cards.push_back("failed"); });
  }
};

TEST_F(CharacterCollectTest, ACardGoesInByItsStarLevelOrWaitsForSpace) {
  items->bag.Capacity(3);
  control.CollectFamiliar("owl", 3);
  control.CollectPlant("fern", 4);
  control.CollectPlant("fern", 2);
  for (const char* item : {"owl_3", "fern_rare", "fern"}) EXPECT_EQ(items->bag.GetQuantity(item), 1) << item;
  EXPECT_EQ(cards, (std::vector<std::string>{"Familiar owl 3", "Plant fern 4", "Plant fern 2"}));
  // Full: the card waits, nothing goes in; the same card again, once there is room, clears the wait.
  control.CollectFamiliar("owl", 1);
  ASSERT_TRUE(pending->IsActivatePermoment());
  EXPECT_EQ(pending->GetItemToPermomentModel()->Name, "owl");
  EXPECT_EQ(pending->GetItemToPermomentModel()->Star, 1);
  EXPECT_FALSE(items->bag.Contains("owl_1"));
  items->bag.Capacity(4);
  control.CollectFamiliar("owl", 1);
  EXPECT_FALSE(pending->IsActivatePermoment());
  EXPECT_EQ(items->bag.GetQuantity("owl_1"), 1);
}

TEST_F(CharacterCollectTest, ACardOfNoGroupOrStarLevelFailsAndAddsNothing) {
  items->bag.Capacity(10);
  pending->SetItemToPermomentModel("owl", 2, collecting::CollectableType::Familiar);
  struct Case {
    const char* name;
    std::int32_t stars;
    bool plant;
  };
  for (const Case c : {Case{"bat", 1, false}, Case{"owl", 0, false}, Case{"owl", 5, false}, Case{"owl", -3, false},
                       Case{"fern", 0, true}, Case{"moss", 4, true}}) {
    engine::LogCapture log;
    cards.clear();
    c.plant ? control.CollectPlant(c.name, c.stars) : control.CollectFamiliar(c.name, c.stars);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[CharacterControl] Can't collect " + std::string(c.name) + " with " +
                                       std::to_string(c.stars) + " stars"});
    EXPECT_EQ(cards, std::vector<std::string>{"failed"}) << c.name << " " << c.stars;
    EXPECT_FALSE(pending->IsActivatePermoment());
  }
  EXPECT_EQ(items->bag.StacksCount(), 0);
}

}  // namespace
}  // namespace world
