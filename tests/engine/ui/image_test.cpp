/*
 * Checks how an image and a raw image take a size from what they show, how the fill amount is
 * limited, and when a raw image switches itself off. A fixture supplies a 512x256 texture and one
 * node on the canvas; a test adds the component it needs, changes it and reads the result back
 * from the node's rectangle. Sprites are cut from the shared texture.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

class ImageTest : public UiTest {
 protected:
  std::shared_ptr<Texture> texture = std::make_shared<Texture>("Cards", 512, 256);
  Node* node = Box("Picture", canvasNode, 10, 10, 30, 30);
};

TEST_F(ImageTest, NativeSizeComesFromTheSpriteAndItsPixelsPerUnit) {
  auto* image = node->AddComponent<Image>();
  // Stretched anchors make the later check meaningful: sizing to a sprite has to collapse them to
  // a point, while the call without a sprite must leave the size delta alone.
  Rt(node).SetAnchors({0.f, 0.f}, {1.f, 0.f});
  image->SetNativeSize();
  EXPECT_EQ(Rt(node).GetSizeDelta(), glm::vec2(30.f, 30.f)) << "without a sprite nothing changes";

  auto sprite = Sprite::Create("Fox", texture, {{0, 0}, {150, 120}});
  image->SetSprite(sprite);
  image->SetNativeSize();
  EXPECT_EQ(Rt(node).GetAnchorMax(), Rt(node).GetAnchorMin());
  EXPECT_EQ(Rt(node).GetRect().size, glm::vec2(150.f, 120.f));

  auto sharp = Sprite::Create("Fox_Q", texture, {{0, 0}, {150, 120}}, {0.5f, 0.5f}, 200.f);
  image->SetSprite(sharp);
  image->SetNativeSize();
  // The size is pixels * 100 / pixels-per-unit: 150 * 100 / 200 = 75 and 120 * 100 / 200 = 60.
  EXPECT_EQ(Rt(node).GetRect().size, glm::vec2(75.f, 60.f));

  // The sprite is held weakly: when its owner lets it go, the image shows nothing.
  sharp.reset();
  EXPECT_EQ(image->GetSprite(), nullptr);

  LogCapture log;
  auto odd = Sprite::Create("Odd", texture, {{0, 0}, {10, 10}}, {0.5f, 0.5f}, 0.f);
  EXPECT_EQ(odd->GetPixelsPerUnit(), Sprite::kDefaultPixelsPerUnit);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "positive pixels-per-unit"));
}

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne) {
  auto* image = node->AddComponent<Image>();
  for (auto [in, out] : {std::pair{0.4f, 0.4f}, {1.5f, 1.f}, {-0.1f, 0.f}}) {
    image->SetFillAmount(in);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), out) << in;
  }
}

TEST_F(ImageTest, ARawImageWithoutATextureIsSwitchedOff) {
  auto* raw = node->AddComponent<RawImage>();
  raw->SetTexture(texture);
  EXPECT_TRUE(raw->IsEnabled());
  raw->SetNativeSize();
  EXPECT_EQ(Rt(node).GetRect().size, glm::vec2(512.f, 256.f));
  raw->SetTexture(nullptr);
  EXPECT_FALSE(raw->IsEnabled());
  std::vector<RaycastHit> hits;
  // The point lies inside the picture, so an empty result comes from the component being off and
  // not from a miss.
  UiSystem::Of(engine).GetEventSystem().Raycast({20.f, 20.f}, hits);
  EXPECT_TRUE(hits.empty());
  raw->SetTexture(texture);
  EXPECT_TRUE(raw->IsEnabled());
}

}  // namespace
}  // namespace engine::ui::testing
