/*
 * Checks how resource names are turned into files below a root folder and how text, bytes, JSON
 * and whole folders are read from them. Tests write files into a temporary folder and then call
 * the static Resources functions, which look in the root set by scope_. LogCapture shows which
 * failures are logged: refused names and broken JSON are, while a missing resource is silent.
 */
#include "engine/resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/log.h"
#include "engine/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  // The root sits one level down so that the tests can place files beside it, where escapes would land.
  void Put(const fs::path& relative, std::string_view content) {
    fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    // Binary mode keeps line ends and null bytes as given, and the temporary stream closes at the
    // end of the statement, so the file is complete before the test reads it.
    std::ofstream(path, std::ios::binary) << content;
  }
  void PutOutside(const fs::path& relative, std::string_view content) {
    fs::path path = folder_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }

  // Keep this order: root_ is built from folder_ and scope_ from root_, and on destruction the
  // scope ends before folder_ is destroyed.
  TempFolder folder_;
  fs::path root_ = folder_ / "assets";
  ScopedResourceRoot scope_{root_};
  LogCapture log_;
};

TEST_F(ResourcesTest, ExactNameWinsThenExtensionsInAFixedOrder) {
  const std::vector<std::string> order = {"",     ".txt", ".json", ".csv",   ".xml",
                                          ".bytes", ".png", ".jpg",  ".scene", ".template"};
  for (const auto& extension : order) Put("Item" + extension, "Item" + extension);
  // Each file holds its own name, and each pass deletes the winner: first Item is read, then
  // Item.txt, then Item.json, down to Item.template.
  for (const auto& extension : order) {
    EXPECT_EQ(Resources::LoadText("Item"), "Item" + extension);
    fs::remove(root_ / ("Item" + extension));
  }
  EXPECT_FALSE(Resources::Exists("Item"));
  EXPECT_EQ(log_.Lines().size(), 0u) << "a missing resource is the caller's to report";
}

TEST_F(ResourcesTest, NamesWithExtensionsFoldersAndEitherSeparatorResolve) {
  Put("Config/Generated/DeviceDatabase.csv", "ModelName;Tier");
  Put("SavedSettings/CharControllers/Tree.xml", "<Settings/>");
  // The exact name matches a folder here, so the lookup must pass over it and go on to the
  // extensions.
  fs::create_directories(root_ / "Tree");
  Put("Tree.txt", "a file beats a folder of the same name");

  for (std::string_view name : {"Config/Generated/DeviceDatabase.csv", "Config/Generated/DeviceDatabase",
                                "Config\\Generated\\DeviceDatabase"})
    EXPECT_EQ(Resources::LoadText(name), "ModelName;Tier") << name;
  EXPECT_EQ(Resources::Resolve("SavedSettings\\CharControllers\\Tree"),
            root_ / "SavedSettings/CharControllers/Tree.xml");
  EXPECT_EQ(Resources::LoadText("Tree"), "a file beats a folder of the same name");
}

TEST_F(ResourcesTest, RefusesNamesThatLeaveTheRoot) {
  // These files exist so that an escaping name would find something to load; a name that was
  // merely missing would return nothing as well.
  PutOutside("secret.txt", "outside");
  PutOutside("assets.txt", "beside the root");
  // Config/../../secret first steps back out of Config and then out of the root. The name with a
  // null byte is given its length of 21, as the string would otherwise end after Version.
  const std::string refused[] = {
      (folder_ / "secret").string(), "../secret", "..\\secret", "Config/../../secret", "\\secret",
      std::string("Version\0/../../secret", 21),
  };
  for (const auto& name : refused) {
    log_.Clear();
    EXPECT_FALSE(Resources::LoadText(name)) << name;
    EXPECT_FALSE(Resources::Exists(name));
    EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, "[Resources] Refused resource name")) << name;
  }
  // No name at all must not resolve against the root itself, or "<root>.txt" beside it.
  for (std::string_view empty : {"", ".", "/", "./"}) EXPECT_FALSE(Resources::LoadText(empty)) << empty;
  log_.Clear();
  EXPECT_TRUE(Resources::List("../").empty());
  EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, "[Resources] Refused resource name '../'"));
}

TEST_F(ResourcesTest, LoadsBytesUnchanged) {
  Put("Textures/Dot.png", std::string("\x89PNG\0\xff", 6));
  EXPECT_EQ(Resources::LoadBytes("Textures/Dot"), (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0, 0xff}));
  EXPECT_FALSE(Resources::LoadBytes("Textures/Missing"));
}

TEST_F(ResourcesTest, JsonParseErrorsAreReportedAndReadAsAbsent) {
  Put("QualityLevelData.json", R"({"Levels": [{"Name": "Low", "AntiAliasing": 0}]})");
  Put("Broken.json", R"({"Levels": [)");
  auto data = Resources::LoadJson("QualityLevelData");
  ASSERT_TRUE(data);
  EXPECT_EQ((*data)["Levels"][0]["Name"], "Low");
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);

  EXPECT_FALSE(Resources::LoadJson("Broken"));
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, "[Resources] Can't parse JSON resource 'Broken': "));
}

TEST_F(ResourcesTest, ListsAFolderRecursivelyInSortedOrder) {
  Put("FSMs/QuestScenarios/b.json", "{}");
  Put("FSMs/QuestScenarios/sub/c.txt", "c");
  Put("FSMs/QuestScenarios/a.txt", "a-txt");
  Put("FSMs/QuestScenarios/a", "a-exact");
  Put("FSMs/QuestScenarios/a.json", "{}");
  Put("FSMs/QuestScenarios/notes.md", "kept with its extension");
  Put("FSMs/Other.json", "{}");

  const fs::path folder = root_ / "FSMs/QuestScenarios";
  // Variants of one name follow the lookup order, so a.txt stands before a.json despite the
  // alphabet. An extension outside that order, such as .md, stays part of the name.
  const std::vector<ResourceEntry> expected = {
      {"FSMs/QuestScenarios/a", folder / "a"},
      {"FSMs/QuestScenarios/a", folder / "a.txt"},
      {"FSMs/QuestScenarios/a", folder / "a.json"},
      {"FSMs/QuestScenarios/b", folder / "b.json"},
      {"FSMs/QuestScenarios/notes.md", folder / "notes.md"},
      {"FSMs/QuestScenarios/sub/c", folder / "sub/c.txt"},
  };
  EXPECT_EQ(Resources::List("FSMs\\QuestScenarios\\"), expected);
  EXPECT_EQ(Resources::List("FSMs/QuestScenarios"), expected);
  EXPECT_TRUE(Resources::List("FSMs/Missing").empty());
  // For List an empty name means the whole root, unlike for loading: the six entries plus
  // FSMs/Other make seven.
  EXPECT_EQ(Resources::List("").size(), expected.size() + 1);
  EXPECT_EQ(log_.Lines().size(), 0u);
}

TEST_F(ResourcesTest, LoadsAWholeFolderAndLeavesOutBrokenJson) {
  Put("FSMs/QuestScenarios/Unlock2_Busstop.json", R"({"ScenarioName": "Unlock2_Busstop"})");
  Put("FSMs/QuestScenarios/Broken.json", "{");
  Put("FSMs/QuestScenarios/Unlock1_Tutorial.json", R"({"ScenarioName": "Unlock1_Tutorial"})");

  auto texts = Resources::LoadAllText("FSMs\\QuestScenarios\\");
  // The text loader does not parse, so the broken file counts here and sorts first; the JSON
  // loader below leaves it out, which moves Unlock1_Tutorial to index 0.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], (TextResource{"FSMs/QuestScenarios/Broken", "{"}));

  auto documents = Resources::LoadAllJson("FSMs\\QuestScenarios\\");
  ASSERT_EQ(documents.size(), 2u);
  EXPECT_EQ(documents[0].name, "FSMs/QuestScenarios/Unlock1_Tutorial");
  EXPECT_EQ(documents[1].value["ScenarioName"], "Unlock2_Busstop");
  EXPECT_TRUE(
      log_.ContainsSubstring(LogLevel::Error, "[Resources] Can't parse JSON resource 'FSMs/QuestScenarios/Broken'"));
}

}  // namespace
}  // namespace engine
