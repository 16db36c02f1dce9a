// Every text the quest log shows has its key in the packaged table: its own alerts and time units, and
// the title and description of every quest the shipped design data can write into the log.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/localization/localization.h"
#include "app/localization/localized_text.h"
#include "ui/windows_fixture.h"

namespace ui {
namespace {

// Every non-empty text held under one of those member names, anywhere in the packaged file.
void CollectQuestTexts(const nlohmann::json& node, const std::set<std::string>& members, std::set<std::string>& keys) {
  if (node.is_object()) {
    for (const auto& [name, value] : node.items()) {
      if (members.contains(name)) {
        for (const auto& text : value.is_array() ? value : nlohmann::json::array({value}))
          if (text.is_string() && !text.get<std::string>().empty()) keys.insert(text.get<std::string>());
      }
      CollectQuestTexts(value, members, keys);
    }
  } else if (node.is_array()) {
    for (const auto& element : node) CollectQuestTexts(element, members, keys);
  }
}

TEST(QuestLogTextsTest, EveryKeyTheQuestLogShowsIsInTheTable) {
  testing::WindowsFixture f;
  std::set<std::string> keys = {app::LocalizedText::Alert_Skip, app::LocalizedText::Alert_LowGems,
                                "SCRIPTABLE_TEXTDB_TEXT_DAY", "SCRIPTABLE_TEXTDB_TEXT_HOUR",
                                "SCRIPTABLE_TEXTDB_TEXT_MINUTE", "SCRIPTABLE_TEXTDB_TEXT_SECOND"};
  struct Source {
    const char* file;
    std::set<std::string> members;
  };
  const Source sources[] = {
      // Unlocks and upgrades: a waiting entry titled by QuestTitle, then a text entry described by QuestMessage.
      {"Definitions/UnlocksDB.json", {"QuestTitle", "QuestMessage"}},
      {"Definitions/QuestScenarioDB.json", {"QuestTitles", "QuestDescriptions"}},
      {"Definitions/SeasonQuestsDB.json",
       {"Title", "Description", "FirstTitle", "FirstDescription", "DescriptionForQuestAfterColldown"}},
  };
  for (const Source& source : sources) {
    std::ifstream file(std::string(GLIMMER_SOURCE_DIR) + "/assets/" + source.file);
    ASSERT_TRUE(file) << source.file;
    const std::size_t before = keys.size();
    CollectQuestTexts(nlohmann::json::parse(file), source.members, keys);
    EXPECT_GT(keys.size(), before) << source.file << " names no quest text: the member names are stale";
  }
  std::vector<std::string> missing;
  for (const std::string& key : keys)
    if (!app::Localization::Exists(key)) missing.push_back(key);
  EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
}  // namespace ui
