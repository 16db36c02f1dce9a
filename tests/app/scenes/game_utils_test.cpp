/*
 * Checks that deleting children takes effect within the frame, and that quitting ends the run.
 */
#include "app/scenes/game_utils.h"

#include <gtest/gtest.h>

#include "app/scenes/scene_fixture.h"

namespace app {
namespace {

struct GameUtilsTest : testing::SceneFixture, ::testing::Test {};

TEST_F(GameUtilsTest, DeleteChildrenSoftlyLeavesNoChildInTheSameFrame) {
  engine::Node* parent = Node("Parent");
  std::vector<engine::Ref<engine::Node>> children;
  // A Ref can still be asked whether its node is alive after the deletion, which a raw pointer
  // cannot.
  for (const char* name : {"A", "B", "C"}) children.push_back(engine::Ref<engine::Node>::FromThis(Node(name, parent)));

  GameUtils::DeleteChildrenSoftly(parent->GetTransform());
  EXPECT_EQ(parent->GetChildCount(), 0);
  for (const auto& child : children) EXPECT_FALSE(child.IsAlive());
  engine.Step(0.02f);
  // No node is still waiting to be destroyed once the frame has been stepped.
  EXPECT_EQ(world.PendingDestroyCount(), 0u);
}

TEST_F(GameUtilsTest, ApplicationQuitEndsTheRun) {
  GameUtils::ApplicationQuit();
  engine.Step(0.02f);
  EXPECT_TRUE(engine.GetApplication().HasQuit());
}

}  // namespace
}  // namespace app
