/*
 * Tests the component that looks up its key in the text table and shows the sprite of that name on
 * the node's image. A typical test fills the sprite list, sets the language, builds a node and
 * steps one frame, since the sprite is set in that frame and not while building. The failure cases
 * check the logged error, and where there is an image, what it still shows.
 */
#include "app/localization/ui_image_localizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"
#include "tests/app/localization/localized_scene_fixture.h"
#include "toolkit/ui/sprite_holder.h"

namespace app {
namespace {

// A packaged sprite list "Sprites/Flags" holding sprites of the given names, loaded and held by the fixture.
class UiImageLocalizerTest : public LocalizedSceneFixture {
 protected:
  // Keeps the order and the duplicates of the names, which the index checks rely on. The sprites
  // share one texture and one rectangle, so they differ only by name and identity.
  void UseFlags(const std::vector<std::string>& names) {
    // The file has to exist before the load. Its list is empty because the sprites are added in
    // memory afterwards.
    Put("Sprites/Flags.json", R"({"sprites": []})");
    flags_ = engine::Assets::Load<toolkit::SpriteHolder>("Sprites/Flags");
    ASSERT_NE(flags_, nullptr);
    for (const auto& name : names)
      flags_->AddSprite(engine::ui::Sprite::Create(name, texture_, {{0.f, 0.f}, {32.f, 32.f}}));
  }
  // Needs UseFlags to have run, as flags_ is null until then.
  engine::ui::Sprite* Flag(std::string_view name) const { return flags_->GetSprite(name); }

  // The instance is a copy named "Flag(Clone)", which is why the log path differs from that of
  // nodes made directly.
  engine::Node* BuildFlag(const char* key) {
    return Build({
        {"name", "Flag"},
        {"components",
         {{{"type", "RectTransform"}},
          {{"type", "Image"}},
          {{"type", "UiImageLocalizer"}, {"fields", {{"_key", key}, {"_sprites", "Sprites/Flags"}}}}}},
    });
  }

  std::shared_ptr<engine::ui::Texture> texture_ = std::make_shared<engine::ui::Texture>("flags", 64, 32);
  std::shared_ptr<toolkit::SpriteHolder> flags_;
};

TEST_F(UiImageLocalizerTest, ShowsTheSpriteTheLanguageNamesBeforeTheFirstFrame) {
  // Gives index 0 to flag_ru_Q, 1 to the first flag_en, 2 to flag_ru and 3 to the second flag_en.
  // English must pick 1, the first of the two equal names.
  UseFlags({"flag_ru_Q", "flag_en", "flag_ru", "flag_en"});
  const struct {
    const char* language;
    int expectedIndex;
  } cases[] = {
      {"English", 1},
      // The exact name, not the list's quality variant that comes first.
      {"Russian", 2},
  };
  for (const auto& c : cases) {
    Localization::language(c.language);
    engine::Node* root = BuildFlag("FLAG");
    ASSERT_NE(root, nullptr);
    auto* image = root->GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->GetSprite(), nullptr) << "not before the first frame";
    Frame();
    // Compares pointers, so the component's "Sprites/Flags" must resolve to the very holder the
    // fixture filled.
    EXPECT_EQ(image->GetSprite(), flags_->GetSpriteByIndex(c.expectedIndex)) << c.language;
  }
}

TEST_F(UiImageLocalizerTest, AMissingSpriteIsReportedAndLeavesTheImageAsItWas) {
  // Leaves out flag_ru on purpose: flag_ru_Q must not be taken in its place.
  UseFlags({"flag_en", "flag_ru_Q"});
  Localization::language("Russian");
  engine::Node* root = BuildFlag("FLAG");
  ASSERT_NE(root, nullptr);
  auto* image = root->GetComponent<engine::ui::Image>();
  // Starts with a visible sprite, so that an untouched image can be told from a cleared one.
  image->SetSprite(engine::Ref<engine::ui::Sprite>::FromThis(Flag("flag_en")));
  engine::LogCapture log;
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UiImageLocalizer] No sprite 'flag_ru' for the key 'FLAG' on /Flag(Clone)"));
  EXPECT_EQ(image->GetSprite(), Flag("flag_en"));

  Localization::language("English");
  // Updates at once, without a frame. The image already showed flag_en, so the returned true is
  // what proves the lookup worked.
  EXPECT_TRUE(root->GetComponent<UiImageLocalizer>()->UpdateSprite());
  EXPECT_EQ(image->GetSprite(), Flag("flag_en"));
}

TEST_F(UiImageLocalizerTest, WithoutASpriteListNothingIsShown) {
  engine::Node& node = MakeInactiveNode("Flag");
  auto* image = node.AddComponent<engine::ui::Image>();
  // The key is set while the node is inactive, so it is in place before activation. _sprites stays
  // unset.
  node.AddComponent<UiImageLocalizer>()->_key = "FLAG";
  node.SetActive(true);
  engine::LogCapture log;
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UiImageLocalizer] No sprite 'flag_en' for the key 'FLAG' on /Flag"));
  EXPECT_EQ(image->GetSprite(), nullptr);
}

TEST_F(UiImageLocalizerTest, ReportsAMissingImageElement) {
  UseFlags({"flag_en"});
  engine::Node& node = MakeInactiveNode("Flag");
  // No Image is added, so the expected error names the node and not a sprite or key.
  node.AddComponent<UiImageLocalizer>()->_key = "FLAG";
  node.SetActive(true);
  engine::LogCapture log;
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UiImageLocalizer] No image element on /Flag"));
}

}  // namespace
}  // namespace app
