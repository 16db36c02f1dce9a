// The packaged achievement chains: one per kind, reachable first stages, both stage rules, and every title
// and icon they name present in both languages and in the atlases.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/localization/byte_reader.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/cache_link_sync.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "progress/achievements/achievements_db.h"

namespace progress {
namespace {

using engine::LogLevel;

// Loading needs the resource root and the engine alive, so both are members; log_ stands before
// them and outlives them. A test also has to end without an error or warning in the log, which the
// destructor checks.
class PackagedAchievementsTest : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so the cache is emptied while the engine and
  // root still exist, and what the emptying logs is counted by the two checks after it.
  ~PackagedAchievementsTest() override {
    app::CacheLinkSync::ClearCache();
    EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
  }

  engine::LogCapture log_;
  engine::ScopedResourceRoot root_{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  engine::Engine engine_{std::make_unique<engine::ManualClock>()};
};

TEST_F(PackagedAchievementsTest, EveryKindHasOneChainWithAReachableFirstStage) {
  auto db = app::DefinitionAsset::Load<AchievementsDB>("Definitions/AchievementsDB");
  ASSERT_NE(db, nullptr);
  // A vector keeps order and repeats, so the comparison with the enum's values below fails on a
  // missing kind, a kind listed twice or a different order.
  std::vector<AchievementsTypes> kinds;
  std::set<bool> rules;
  for (const AchievementChainInfoScriptable& info : db->Achievements) {
    SCOPED_TRACE(core::EnumToString(info.Type));
    kinds.push_back(info.Type);
    rules.insert(info.resetForEveryStage);
    // Fatal, since front() on an empty list is undefined.
    ASSERT_FALSE(info.stages.empty());
    EXPECT_GE(info.stages.front().numberOfSteps, 1);
    EXPECT_LE(info.stages.front().numberOfSteps, 5);
    for (const auto& stage : info.stages) EXPECT_GT(stage.numberOfAwards, 0);
  }
  const auto all = core::EnumValues<AchievementsTypes>();
  EXPECT_EQ(kinds, std::vector<AchievementsTypes>(all.begin(), all.end()));
  EXPECT_EQ(rules, (std::set<bool>{false, true}));
}

TEST_F(PackagedAchievementsTest, EveryTitleIsInBothLanguagesAndEveryIconInTheAtlases) {
  auto db = app::DefinitionAsset::Load<AchievementsDB>("Definitions/AchievementsDB");
  auto atlases = engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder");
  ASSERT_NE(db, nullptr);
  ASSERT_NE(atlases, nullptr);
  auto table = engine::Resources::LoadBytes("Localization");
  ASSERT_TRUE(table);
  app::ByteReader reader(*table);
  std::map<std::string, std::vector<std::string>> rows;
  // A null record ends the table. Rows are copied under their first column, so a key met again
  // replaces the earlier row.
  while (const auto* record = reader.ReadCSV())
    if (!record->empty()) rows[(*record)[0]] = *record;
  std::vector<std::string> icons{db->DefaultAchievementIcon};
  for (const AchievementChainInfoScriptable& info : db->Achievements) {
    icons.push_back(info._achievementIcon);
    auto row = rows.find(info.task);
    ASSERT_NE(row, rows.end()) << info.task;
    // The key and one column for each of the two languages.
    ASSERT_EQ(row->second.size(), 3u) << info.task;
    EXPECT_NE(row->second[1], "") << info.task;
    EXPECT_NE(row->second[2], "") << info.task;
  }
  for (const std::string& icon : icons) {
    const toolkit::SpriteHolder* atlas = atlases->GetAtlasByTextureName(icon);
    ASSERT_NE(atlas, nullptr) << icon;
    EXPECT_NE(atlas->GetSprite(icon), nullptr) << icon;
  }
  // A kind no definition has falls back to the default icon; a definition's own icon wins.
  AchievementsDB partial;
  partial.DefaultAchievementIcon = "achievement_default";
  // With one definition in the list, its kind finds its own icon and UseMagic finds none. This
  // holds as long as the fourth packaged definition is not the UseMagic one.
  partial.Achievements = {db->Achievements[3]};
  EXPECT_EQ(partial.GetIcon(db->Achievements[3].Type), db->Achievements[3]._achievementIcon);
  EXPECT_EQ(partial.GetIcon(AchievementsTypes::UseMagic), "achievement_default");
}

}  // namespace
}  // namespace progress
