/*
 * Activates a node with a sound controller and checks that it has built itself up and put a copy
 * of the sound manager template into the world.
 */
#include "app/scenes/sound_controller.h"

#include <gtest/gtest.h>

#include "app/scenes/scene_fixture.h"
#include "core/di/scene_object_builder.h"

namespace app {
namespace {

struct SoundControllerTest : testing::SceneFixture, ::testing::Test {};

TEST_F(SoundControllerTest, WhenCreatedItBuildsItselfUpAndCopiesTheSoundManager) {
  Put("Audio/SoundManager.template", R"({"root": {"name": "SoundManager"}})");
  core::di::SceneObjectBuilder builder;
  engine::Node* node = Node("Sound");
  // Kept inactive until the template reference is set, because activation is what starts the
  // controller's setup.
  node->SetActive(false);
  auto* controller = node->AddComponent<SoundController>();
  controller->_soundControllerPrefab = engine::AssetRef<engine::Template>("Audio/SoundManager");
  node->SetActive(true);
  EXPECT_TRUE(controller->BuiltUp());
  EXPECT_NE(world.FindNode("SoundManager(Clone)"), nullptr);
}

}  // namespace
}  // namespace app
