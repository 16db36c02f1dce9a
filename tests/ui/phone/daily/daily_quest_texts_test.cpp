/*
 * Gathers the text keys that daily quest titles are built from, the fixed place keys plus both
 * descriptions of each shipped template, and checks each against the packaged localisation table.
 * A set holds them, so a key shared by several templates is checked once.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/definitions/daily_quest_db.h"
#include "app/definitions/definition_asset.h"
#include "app/localization/localization.h"
#include "ui/windows_fixture.h"

namespace ui {
namespace {

// The places a generated photo or plant quest's title ends with, after its template's text.
constexpr const char* kSpotKeys[] = {
    "SCRIPTABLE_TEXTDB_TEXT_INFOREST",  "SCRIPTABLE_TEXTDB_TEXT_INPARK",    "SCRIPTABLE_TEXTDB_TEXT_INCITY",
    "SCRIPTABLE_TEXTDB_TEXT_NEARURBAN", "SCRIPTABLE_TEXTDB_TEXT_OPENFIELD", "SCRIPTABLE_TEXTDB_TEXT_NEARBUSHES",
    "SCRIPTABLE_TEXTDB_TEXT_NEARTREES",
};

TEST(DailyQuestTextsTest, EveryKeyADailyQuestTitleIsMadeOfIsInThePackagedTable) {
  testing::WindowsFixture fixture;
  const auto db = app::DefinitionAsset::Load<app::DailyQuestDB>("Definitions/DailyQuestDB");
  ASSERT_NE(db, nullptr);
  std::set<std::string> keys(std::begin(kSpotKeys), std::end(kSpotKeys));
  for (const progress::DailyQuestTemplate* quest : db->GetAllTemplates()) {
    ASSERT_NE(quest, nullptr);
    for (const std::string* key : {&quest->Description, &quest->DescriptionForSpot})
      if (!key->empty()) keys.insert(*key);
  }
  // Without this, templates with no descriptions would leave just the seven place keys and the
  // test would pass without checking a template.
  EXPECT_GT(keys.size(), std::size(kSpotKeys)) << "the shipped templates name no title";
  for (const std::string& key : keys) {
    EXPECT_TRUE(app::Localization::Exists(key)) << key << " is missing from Localization.csv";
    // Fails too for an entry whose text is merely its own key.
    EXPECT_NE(app::Localization::Get(key).value_or(key), key) << key;
  }
}

}  // namespace
}  // namespace ui
