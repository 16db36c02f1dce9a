/*
 * Checks how a tutorial message is turned into its text, first on a small inline table and then on
 * the packaged one. The inline table fixes the lookup rules for repeated and missing messages. The
 * packaged table is then walked against the enum's values and the localization dictionary, so a
 * hint without a row, a key or a translation fails under its own name. That second test needs the
 * data path, resource root, preferences and localization in place before the table is loaded.
 */
#include "scenarios/tutorial/text_db.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/definitions/definition_asset.h"
#include "app/localization/localization.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"

namespace scenarios {
namespace {

TEST(TextDBTest, AHintGetsItsFirstDefinitionAndAMissingOneAnEmptyText) {
  engine::LogCapture log;
  auto db = app::DefinitionAsset::FromJson<TextDB>(R"({"_tutorialMessages": [
      {"MessageType": 7, "MessageText": "SHOP_FIRST"},
      {"MessageType": 3, "MessageText": "RUN"},
      {"MessageType": 7, "MessageText": "SHOP_SECOND"}]})",
                                                   "TextDB");
  ASSERT_NE(db, nullptr) << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
  // The type alone does not show a miss: it comes back as FirstPhoto, itself a message, with an
  // empty text.
  struct Case {
    TutorialMessage asked;
    TutorialMessage type;
    const char* text;
  };
  const Case cases[] = {{TutorialMessage::ShopEntered, TutorialMessage::ShopEntered, "SHOP_FIRST"},
                        {TutorialMessage::FirstRun, TutorialMessage::FirstRun, "RUN"},
                        {TutorialMessage::AtticCustomizationEndTip, TutorialMessage::FirstPhoto, ""}};
  for (const auto& c : cases) {
    const TutorialMessageDefinition definition = db->GetMessageData(c.asked);
    EXPECT_EQ(definition.MessageType, c.type) << core::EnumName(c.asked);
    EXPECT_EQ(definition.MessageText, c.text) << core::EnumName(c.asked);
  }
  // The second ShopEntered row is shadowed in lookups but stays in the list, hence three rows for
  // two messages.
  EXPECT_EQ(db->AllTutorialMessages().size(), 3u);
}

TEST(TextDBTest, TheShippedTableNamesEveryHintOnceWithATextInEachLanguage) {
  engine::TempFolder data;
  const auto previous = engine::FileSystem::PersistentDataPath();
  engine::FileSystem::SetPersistentDataPath(data.Path());
  {
    // The inner block ends the scoped objects while the temporary data path is still set; the old
    // path returns after them.
    engine::LogCapture log;
    engine::ScopedResourceRoot shipped(std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets");
    engine::ScopedPreferences prefs;
    app::ScopedLocalization localization;
    auto db = app::DefinitionAsset::Load<TextDB>("Definitions/TextDB");
    ASSERT_NE(db, nullptr);
    std::set<TutorialMessage> seen;
    for (const auto& definition : db->AllTutorialMessages())
      EXPECT_TRUE(seen.insert(definition.MessageType).second) << "twice: " << core::EnumName(definition.MessageType);
    const auto& dictionary = app::Localization::dictionary();
    const auto& languages = app::Localization::knownLanguages();
    ASSERT_GE(languages.size(), 2u);
    for (TutorialMessage message : CoreEnumMeta(static_cast<TutorialMessage*>(nullptr)).Values()) {
      const std::string key = db->GetMessageData(message).MessageText;
      EXPECT_TRUE(seen.contains(message)) << core::EnumName(message);
      auto entry = dictionary.find(std::string_view(key));
      ASSERT_NE(entry, dictionary.end()) << core::EnumName(message) << ": " << key;
      // Translations are found by position, in the order of knownLanguages.
      for (std::size_t i = 0; i < languages.size(); ++i)
        EXPECT_FALSE(entry->second[i].empty()) << key << " in " << languages[i];
    }
    // A new hint needs its row in the table and a new count here.
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  }
  engine::FileSystem::SetPersistentDataPath(previous);
}

}  // namespace
}  // namespace scenarios
