#include "app/scenes/dont_destroy.h"

#include <gtest/gtest.h>

#include "app/scenes/scene_fixture.h"

namespace app {
namespace {

struct DontDestroyTest : testing::SceneFixture, ::testing::Test {};

TEST_F(DontDestroyTest, ItsNodeIsKeptAcrossSceneLoadsFromItsCreation) {
  engine::Node* node = Node("Singletones");
  node->AddComponent<DontDestroy>();
  EXPECT_EQ(node->GetScene(), &world.GetKeptScene());

  // On an inactive node it waits for the first activation, like every creation hook.
  engine::Node* later = Node("Later");
  later->SetActive(false);
  later->AddComponent<DontDestroy>();
  EXPECT_NE(later->GetScene(), &world.GetKeptScene());
  later->SetActive(true);
  EXPECT_EQ(later->GetScene(), &world.GetKeptScene());
}

}  // namespace
}  // namespace app
