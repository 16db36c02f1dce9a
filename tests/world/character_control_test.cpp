#include "world/character_control.h"

#include <gtest/gtest.h>

#include "engine/delegate.h"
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

}  // namespace
}  // namespace world
