/*
 * Steps the engine and checks whether the door's box collider is enabled, first with a registered
 * heroine at several positions and then with none. The fixture fixes the door and the distance, so
 * a test only moves a node, steps once and reads the collider; without that step a move is not yet
 * reflected in what the test reads.
 */
#include "world/collider_enabled_if_character_close.h"

#include <gtest/gtest.h>

#include "core/di/scene_object_builder.h"
#include "engine/colliders.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "world/character_control.h"
#include "world/player_agent.h"
#include "../engine/recorder.h"

namespace world {
namespace {

struct ColliderEnabledIfCharacterCloseTest : engine::testing::EngineFixture, ::testing::Test {
  core::di::SceneObjectBuilder builder;
  engine::Node* door = world.CreateNode("Door");
  engine::BoxCollider* collider = door->AddComponent<engine::BoxCollider>();

  ColliderEnabledIfCharacterCloseTest() {
    builder.RegisterSingleton<CharacterControl>();
    // A 3-4-5 triangle puts the door exactly 5 from the origin, equal to _dist, where the strict
    // comparison must still leave the collider off.
    door->GetTransform().SetPosition({3.f, 0.f, 4.f});
    door->AddComponent<ColliderEnabledIfCharacterClose>()->_dist = 5.f;
  }
};

TEST_F(ColliderEnabledIfCharacterCloseTest, TheColliderAnswersOnlyWhileTheHeroineIsCloserThanTheDistance) {
  engine::Node* heroine = world.CreateNode("Heroine");
  builder.Resolve<CharacterControl>()->Register(
      engine::Ref<PlayerAgent>::FromThis(heroine->AddComponent<PlayerAgent>()));
  const std::pair<glm::vec3, bool> cases[] = {
      {{3.f, 0.f, 0.f}, true},   // 4 away
      {{3.f, 0.f, 9.f}, false},  // exactly 5 away
      {{3.f, 0.f, 8.9f}, true},
      {{-10.f, 0.f, 4.f}, false},
  };
  for (const auto& [position, enabled] : cases) {
    heroine->GetTransform().SetPosition(position);
    engine.Step(0.02f);
    EXPECT_EQ(collider->IsEnabled(), enabled) << position.x << "," << position.z;
  }
}

TEST_F(ColliderEnabledIfCharacterCloseTest, WithoutAHeroineTheDistanceIsMeasuredFromTheOrigin) {
  // The door stands exactly 5 from the origin.
  engine.Step(0.02f);
  EXPECT_FALSE(collider->IsEnabled());
  // The distance is now sqrt(9 + 15.21), about 4.92, just under 5.
  door->GetTransform().SetPosition({3.f, 0.f, 3.9f});
  engine.Step(0.02f);
  EXPECT_TRUE(collider->IsEnabled());
}

}  // namespace
}  // namespace world
