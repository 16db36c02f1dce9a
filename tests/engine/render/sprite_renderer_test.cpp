/*
 * Checks that a sprite renderer is shown only while it is enabled, its node and the node's parent
 * are active, and the sprite it refers to still exists.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"
#include "../recorder.h"

namespace engine::testing {
namespace {

// Member order matters: the sprite is made from the texture, and pot needs shelf to exist before
// it.
struct SpriteRendererTest : EngineFixture, ::testing::Test {
  std::shared_ptr<ui::Texture> texture = std::make_shared<ui::Texture>("plant", 64, 32);
  std::shared_ptr<ui::Sprite> sprite =
      ui::Sprite::Create("plant", Ref<ui::Texture>(texture), ui::Rect{{0.f, 0.f}, {64.f, 32.f}});
  Node* shelf = world.CreateNode("Shelf");
  Node* pot = world.CreateNode("Pot", shelf);
  SpriteRenderer* renderer = pot->AddComponent<SpriteRenderer>();
};

TEST_F(SpriteRendererTest, ShowsOnlyWhileEnabledOnAnActiveNodeWithALiveSprite) {
  EXPECT_EQ(shelf->GetComponentInChildren<SpriteRenderer>(), renderer);
  EXPECT_FALSE(renderer->IsShown());
  renderer->SetSprite(Ref<ui::Sprite>(sprite));
  EXPECT_TRUE(renderer->IsShown());
  EXPECT_EQ(renderer->GetSprite(), sprite.get());

  renderer->SetEnabled(false);
  EXPECT_FALSE(renderer->IsShown());
  renderer->SetEnabled(true);
  shelf->SetActive(false);
  EXPECT_FALSE(renderer->IsShown());
  shelf->SetActive(true);
  EXPECT_TRUE(renderer->IsShown());

  // The renderer does not keep its sprite alive.
  sprite.reset();
  // The fixture's pointer was the last owner, so the reset above destroys the sprite.
  EXPECT_FALSE(renderer->IsShown());
  EXPECT_EQ(renderer->GetSprite(), nullptr);
}

}  // namespace
}  // namespace engine::testing
