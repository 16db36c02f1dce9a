/*
 * Checks the loader of packaged definition records: a well-formed asset gives a filled object, and
 * one that is absent or does not fit its type gives null with an error that names it. Assets are
 * put under names ending in .json and loaded without that ending.
 */
#include "app/definitions/definition_asset.h"

#include <gtest/gtest.h>

#include "app/definitions/upgrade_db.h"
#include "app/scenes/scene_fixture.h"
#include "engine/log.h"

namespace app {
namespace {

using engine::LogLevel;

struct DefinitionAssetTest : testing::SceneFixture, ::testing::Test {};

TEST_F(DefinitionAssetTest, ReadsAPackagedRecordStrictly) {
  Put("Definitions/UpgradeDB.json",
      R"({"DiscountUpgrades": [{"ID": "main", "DiscountLevelDefinitions": [
           {"DiscountPercent": 5, "CurrencySpentRequirement": 100}]}]})");
  auto db = DefinitionAsset::Load<UpgradeDB>("Definitions/UpgradeDB");
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->DiscountUpgrades.at(0).DiscountLevelDefinitions.at(0).CurrencySpentRequirement, 100);
}

TEST_F(DefinitionAssetTest, MissingOrUnreadableAssetsAreErrors) {
  // Three ways to be unreadable: a misspelt key, an entry without its list of levels, and JSON
  // that breaks off.
  Put("Definitions/Typo.json", R"({"DiscountUpgrade": []})");
  Put("Definitions/Missing.json", R"({"DiscountUpgrades": [{"ID": "main"}]})");
  Put("Definitions/Broken.json", R"({"DiscountUpgrades": [)");
  struct Case {
    const char* name;
    const char* expected;
  };
  for (const auto& c :
       {Case{"Definitions/Nothing", "[DefinitionAsset] Can't find the data asset 'Definitions/Nothing'"},
        Case{"Definitions/Typo", "[DefinitionAsset] Can't read the data asset 'Definitions/Typo': "},
        Case{"Definitions/Missing", "[DefinitionAsset] Can't read the data asset 'Definitions/Missing': "},
        Case{"Definitions/Broken", "[DefinitionAsset] Can't read the data asset 'Definitions/Broken': "}}) {
    // Made anew for each case, so an earlier error cannot satisfy a later check.
    engine::LogCapture log;
    EXPECT_EQ(DefinitionAsset::Load<UpgradeDB>(c.name), nullptr) << c.name;
    // Only the beginning is compared, since the reason after the colon differs from case to case.
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, c.expected)) << c.name;
  }
}

}  // namespace
}  // namespace app
