/*
 * Builds a prefab database from inline JSON over a fixture that holds three tiny templates, then
 * checks lookup by item ID and the list of cache links. Each template's root node is named after
 * its own file, so GetName tells which template a lookup ended in.
 */
#include "app/definitions/item_prefabs_db.h"

#include <gtest/gtest.h>

#include "app/scenes/scene_fixture.h"
#include "app/state/json_utils.h"
#include "engine/log.h"

namespace app {
namespace {

struct ItemPrefabsDBTest : testing::SceneFixture, ::testing::Test {
  ItemPrefabsDBTest() {
    for (const char* name : {"Default", "Frame", "Vase"})
      Put(std::string("Prefabs/") + name + ".template", std::string(R"({"root": {"name": ")") + name + "\"}}");
    // The ID "frame" stands in two rows with different paths. Lookup takes the first row,
    // Prefabs/Frame, while GetAllCaches keeps both, which is why Prefabs/Vase comes twice in its
    // result.
    db = JsonUtils::GetObjectFromJson<ItemPrefabsDB>(R"({"_defaultPrefab": {"_resourcePath": "Prefabs/Default"},
        "_prefabs": [{"ItemID": "frame", "Prefab": {"_resourcePath": "Prefabs/Frame"}},
                     {"ItemID": "vase", "Prefab": {"_resourcePath": "Prefabs/Vase"}},
                     {"ItemID": "frame", "Prefab": {"_resourcePath": "Prefabs/Vase"}}]})");
  }
  // This body runs before db and the fixture base are destroyed, so the cache is emptied while
  // both still exist.
  ~ItemPrefabsDBTest() override { CacheLinkSync::ClearCache(); }
  std::optional<ItemPrefabsDB> db;
};

TEST_F(ItemPrefabsDBTest, TheFirstDefinitionOrTheDefaultTemplate) {
  ASSERT_TRUE(db.has_value());
  engine::LogCapture log;
  ASSERT_NE(db->GetPrefab("frame"), nullptr);
  EXPECT_EQ(db->GetPrefab("frame")->GetName(), "Frame");
  EXPECT_TRUE(log.Lines().empty());

  auto fallback = db->GetPrefab("chair");
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->GetName(), "Default");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find prefab for item with ID=chair"));
}

TEST_F(ItemPrefabsDBTest, AllCachesStartWithTheDefault) {
  ASSERT_TRUE(db.has_value());
  std::vector<std::string> paths;
  for (const NodeCacheLink* link : db->GetAllCaches()) paths.push_back(link->ResourcePath());
  EXPECT_EQ(paths, (std::vector<std::string>{"Prefabs/Default", "Prefabs/Frame", "Prefabs/Vase", "Prefabs/Vase"}));
}

}  // namespace
}  // namespace app
