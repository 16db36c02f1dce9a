/*
 * Checks the lookup that tells which sprite sheet holds a given sprite. The fixture writes a
 * holder definition and its sheets as asset files, fills the sheets in memory, then loads the
 * holder, which must end up with those same sheet objects. The tests go through the search order,
 * a sheet that is missing, and sheets cleared or added by hand; a last test loads the shipped
 * definition and accepts no log line of a level other than Info.
 */
#include "app/scenes/atlas_holder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/scene_fixture.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/ui/sprite.h"
#include "engine/ui/texture.h"

namespace app {
namespace {

// A packaged atlas holder over two packaged sprite lists and one that does not exist; the fixture holds the
// lists and fills them.
class AtlasHolderTest : public ::testing::Test, protected testing::SceneFixture {
 protected:
  AtlasHolderTest() {
    // The missing path sits between the two good ones, so the tests show that loading carries on
    // past it.
    Put("Definitions/AtlasHolder.json", R"({"_atlasList": ["Sprites/Hud", "Sprites/Missing", "Sprites/Photo"]})");
    hud_ = Sheet("Sprites/Hud", {"Coin", "Photo_Null"});
    photo_ = Sheet("Sprites/Photo", {"Photo_Null", "Owl_Q", "Fox"});
    atlases_ = engine::Assets::Load<AtlasHolder>("Definitions/AtlasHolder");
  }

  std::shared_ptr<toolkit::SpriteHolder> Sheet(const std::string& path, const std::vector<std::string>& names) {
    Put(path + ".json", R"({"sprites": []})");
    // The file lists no sprites, so Load yields an empty sheet that is filled below. This has to
    // happen before the holder is loaded, which then finds the same filled object.
    auto sheet = engine::Assets::Load<toolkit::SpriteHolder>(path);
    EXPECT_NE(sheet, nullptr) << path;
    for (const auto& name : names)
      sheet->AddSprite(engine::ui::Sprite::Create(name, texture_, {{0.f, 0.f}, {16.f, 16.f}}));
    return sheet;
  }

  // As a member it is already capturing when the constructor body loads the atlas holder.
  engine::LogCapture log_;
  std::shared_ptr<engine::ui::Texture> texture_ = std::make_shared<engine::ui::Texture>("sheet", 64, 64);
  std::shared_ptr<toolkit::SpriteHolder> hud_;
  std::shared_ptr<toolkit::SpriteHolder> photo_;
  std::shared_ptr<AtlasHolder> atlases_;
};

TEST_F(AtlasHolderTest, FindsTheFirstSheetInListOrderThatHasTheSprite) {
  ASSERT_NE(atlases_, nullptr);
  struct Case {
    const char* name;
    const toolkit::SpriteHolder* sheet;
  };
  const std::vector<Case> cases = {
      {"Coin", hud_.get()},
      // Held by both: the first in the list.
      {"Photo_Null", hud_.get()},
      {"Fox", photo_.get()},
      // The sprite lists' own name rule: the name with "_Q" added, or with it taken away.
      {"Owl", photo_.get()},
      {"Fox_Q", photo_.get()},
      {"Bear", nullptr},
      {"", nullptr},
  };
  // The stored names are Owl_Q and Fox, so the lookups Owl and Fox_Q both depend on the suffix
  // rule. An unknown or empty name gives null.
  for (const Case& c : cases) EXPECT_EQ(atlases_->GetAtlasByTextureName(c.name), c.sheet) << c.name;
}

TEST_F(AtlasHolderTest, ASheetThatCannotBeLoadedIsReportedAndLeftOut) {
  ASSERT_NE(atlases_, nullptr);
  const auto& list = atlases_->AtlasList();
  // Three paths give two entries: the failed one leaves no null slot, so Photo moves from index 2
  // to index 1.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], hud_);
  EXPECT_EQ(list[1], photo_);
  EXPECT_TRUE(log_.ContainsSubstring(engine::LogLevel::Error, "Sprites/Missing"));
}

TEST_F(AtlasHolderTest, SheetsCanBeClearedAndAdded) {
  ASSERT_NE(atlases_, nullptr);
  atlases_->ClearSpriteHolders();
  EXPECT_TRUE(atlases_->AtlasList().empty());
  EXPECT_EQ(atlases_->GetAtlasByTextureName("Coin"), nullptr);
  auto extra = std::make_shared<toolkit::SpriteHolder>();
  extra->AddSprite(engine::ui::Sprite::Create("Coin", texture_, {{0.f, 0.f}, {8.f, 8.f}}));
  atlases_->AddSpriteHolder(extra);
  EXPECT_EQ(atlases_->GetAtlasByTextureName("Coin"), extra.get());
  // A null sheet counts as not having the sprite.
  EXPECT_FALSE(AtlasHolder::IsTextureExists(nullptr, "Coin"));
  EXPECT_TRUE(AtlasHolder::IsTextureExists(extra.get(), "Coin"));
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(ShippedAtlasHolderTest, HoldsTheEmptyPhotoSprite) {
  engine::LogCapture log;
  engine::ScopedResourceRoot root{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  auto atlases = engine::Assets::Load<AtlasHolder>("Definitions/AtlasHolder");
  ASSERT_NE(atlases, nullptr);
  const toolkit::SpriteHolder* sheet = atlases->GetAtlasByTextureName("Photo_Null");
  ASSERT_NE(sheet, nullptr);
  EXPECT_NE(sheet->GetSprite("Photo_Null")->GetTexture().Get(), nullptr);
  for (const auto& line : log.Lines())
    EXPECT_EQ(line.level, engine::LogLevel::Info) << line.message;
}

}  // namespace
}  // namespace app
