/*
 * Checks how an item id is turned into an icon name, a group icon and an inventory type, against a
 * five-item catalogue held in memory. The fixture parses that catalogue and builds four groups
 * anew for each test, so the tests read ready data and share nothing. A failed lookup shows itself
 * twice, as an empty result and as a logged error, and a log capture must be open before the call
 * to see the second.
 */
#include "app/items/items_database.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace app {
namespace {

using engine::LogLevel;

// owl_1 lists Inventoriable first and owl_3 lists it second, so a lookup that read only the first
// component would fail for one of them. photo has a TextureName on its BonusComponent only, and
// that does not count as an icon.
constexpr const char* kSmallCatalogue = R"([
  {"Id": "owl_1", "Components": [{"$type": "Zerv.Tavik.Items.Inventoriable, Tavik.Game", "TextureName": "i_owl_1"},
                                 {"$type": "Zerv.Tavik.Items.FamiliarComponent, Tavik.Game", "Star": 1}]},
  {"Id": "owl_3", "Components": [{"$type": "Zerv.Tavik.Items.FamiliarComponent, Tavik.Game", "Star": 3},
                                 {"$type": "Zerv.Tavik.Items.Inventoriable, Tavik.Game", "TextureName": "i_owl_3"}]},
  {"Id": "clover_1", "Components": [{"$type": "Zerv.Tavik.Items.Inventoriable, Tavik.Game", "TextureName": "i_clover"},
                                    {"$type": "Zerv.Tavik.Items.PlantComponent, Tavik.Game", "Star": 1}]},
  {"Id": "vase", "Components": [{"$type": "Zerv.Tavik.Items.Inventoriable, Tavik.Game", "TextureName": "i_vase"}]},
  {"Id": "photo", "Components": [{"$type": "Zerv.Tavik.Items.BonusComponent, Tavik.Game", "TextureName": "b"}]}
])";

class ItemsDatabaseTest : public ::testing::Test {
 protected:
  ItemsDatabaseTest() {
    database_.ItemDB = std::make_shared<ItemDB>();
    database_.ItemDB->LoadFromText(kSmallCatalogue);
    database_.CollectableGroupsDB = std::make_shared<CollectableGroupsDB>();
    auto group = [](std::string name, CollectibleGroupType type, std::vector<std::string> items) {
      CollectibleGroup g;
      g.Name = std::move(name);
      g.GroupType = type;
      g.ItemsId = std::move(items);
      return g;
    };
    // A group may name ids that the catalogue lacks: owl_2, owl_4 and clover_4 are absent, and
    // only the element picked for the icon has to exist. short has one element, too few for index
    // 2.
    database_.CollectableGroupsDB->CollectibleGroups = {
        group("owl", CollectibleGroupType::Familiars, {"owl_1", "owl_2", "owl_3", "owl_4"}),
        group("clover", CollectibleGroupType::Plants, {"clover_1", "clover_4"}),
        group("odd", static_cast<CollectibleGroupType>(3), {"owl_1"}),
        group("short", CollectibleGroupType::Familiars, {"owl_1"}),
    };
  }
  ItemsDatabase database_;
};

TEST_F(ItemsDatabaseTest, IconNames) {
  engine::LogCapture log;
  EXPECT_EQ(database_.GetIconName("owl_3", 0), "i_owl_3");
  EXPECT_EQ(database_.GetIconName("photo", 3), "");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find photo!"));
  log.Clear();
  EXPECT_EQ(database_.GetIconName("nothing", 1), "");
  // The whole list is compared, so the order counts: the failed item search is logged before the
  // missing icon. It also shows that Clear dropped the photo error.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"Can't find item with ID=nothing", "Can't find nothing!"}));
}

TEST_F(ItemsDatabaseTest, GroupIconsTakeElementTwoForFamiliarsAndZeroForPlants) {
  EXPECT_EQ(database_.GetGroupIconName("owl"), "i_owl_3");
  EXPECT_EQ(database_.GetGroupIconName("clover"), "i_clover");
  // A new capture for each name keeps an error of one round from satisfying the next.
  for (const char* bad : {"nothing", "odd", "short"}) {
    engine::LogCapture log;
    EXPECT_EQ(database_.GetGroupIconName(bad), "") << bad;
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Can't find ") + bad + "!")) << bad;
  }
}

TEST_F(ItemsDatabaseTest, InventoryTypeFavoursFamiliarThenPlantThenInventoriable) {
  engine::LogCapture log;
  const std::pair<const char*, InventoryType> cases[] = {{"owl_1", InventoryType::Familiar},
                                                         {"owl_3", InventoryType::Familiar},
                                                         {"clover_1", InventoryType::Plant},
                                                         {"vase", InventoryType::Item},
                                                         {"photo", InventoryType::Texture},
                                                         {"unknown", InventoryType::Texture}};
  // photo exists and unknown does not, yet both give Texture, so the type alone can't tell a
  // caller whether an id is known.
  for (const auto& [id, type] : cases) EXPECT_EQ(database_.GetInventoryType(id), type) << id;
}

TEST_F(ItemsDatabaseTest, ListsByInventoryType) {
  // GetList returns groups, not items. odd also holds owl_1 but is not counted here, and vase has
  // the type Item yet belongs to no group, so the Item list is empty.
  EXPECT_EQ(database_.GetList(InventoryType::Familiar).size(), 2u);
  ASSERT_EQ(database_.GetList(InventoryType::Plant).size(), 1u);
  EXPECT_EQ(database_.GetList(InventoryType::Plant)[0]->Name, "clover");
  EXPECT_TRUE(database_.GetList(InventoryType::Item).empty());
}

}  // namespace
}  // namespace app
