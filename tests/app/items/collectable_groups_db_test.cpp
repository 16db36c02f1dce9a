/*
 * Checks how collectible groups are found by name, by item and by type, and which of them count as
 * rareable. The fixture fills the database in code with deliberately overlapping groups, so that
 * array order decides the lookups. A last test reads a group from JSON, where a left-out member
 * makes the strict read fail.
 */
#include "app/items/collectable_groups_db.h"

#include <gtest/gtest.h>

#include "app/state/json_utils.h"

namespace app {
namespace {

// The defaults of -1 stand for no time of day and no weather, so a group made without them is not
// rareable.
CollectibleGroup Group(std::string name, CollectibleGroupType type, std::vector<std::string> items,
                       std::int32_t lightCycle = -1, std::int32_t weather = -1) {
  CollectibleGroup g;
  g.Name = std::move(name);
  g.GroupType = type;
  g.ItemsId = std::move(items);
  g.LightCycle = static_cast<LightCycle>(lightCycle);
  g.Weather = static_cast<Weather>(weather);
  return g;
}

class CollectableGroupsDBTest : public ::testing::Test {
 protected:
  CollectableGroupsDBTest() {
    // Two groups are named owl, one of each type, and owl_2 belongs to both the first and the
    // third group, so a lookup that took the last match would be caught.
    db_.CollectibleGroups = {
        Group("owl", CollectibleGroupType::Familiars, {"owl_1", "owl_2", "owl_3", "owl_4"}, 8, 2),
        Group("clover", CollectibleGroupType::Plants, {"clover_1", "clover_4"}, -1, 1),
        Group("cat", CollectibleGroupType::Familiars, {"cat_1", "owl_2", "cat_3", "cat_4"}, 1, 1),
        Group("owl", CollectibleGroupType::Plants, {"x"}),
    };
  }
  std::vector<std::string> Names(const std::vector<const CollectibleGroup*>& groups) {
    std::vector<std::string> names;
    for (const auto* g : groups) names.push_back(g->Name);
    return names;
  }

  CollectableGroupsDB db_;
};

TEST_F(CollectableGroupsDBTest, LookupsTakeTheFirstMatchInArrayOrder) {
  ASSERT_NE(db_.GetByID("owl"), nullptr);
  EXPECT_EQ(db_.GetByID("owl"), &db_.CollectibleGroups[0]);
  EXPECT_EQ(db_.GetByID("Owl"), nullptr);
  EXPECT_EQ(db_.GetByItemID("owl_2"), &db_.CollectibleGroups[0]);
  EXPECT_EQ(db_.GetByItemID("cat_3"), &db_.CollectibleGroups[2]);
  EXPECT_EQ(db_.GetByItemID("missing"), nullptr);
  EXPECT_EQ(Names(db_.Familiars()), (std::vector<std::string>{"owl", "cat"}));
  EXPECT_EQ(Names(db_.Plants()), (std::vector<std::string>{"clover", "owl"}));
}

TEST_F(CollectableGroupsDBTest, RareableNeedsBothATimeOfDayAndAWeather) {
  struct Case {
    std::int32_t lightCycle, weather;
    bool rareable;
  };
  // Only -1 counts as unset: 0 and 0 are rareable, while a single -1 on either side is enough to
  // refuse.
  for (const auto& c : {Case{1, 1, true}, Case{-1, 1, false}, Case{-1, -1, false}, Case{4, -1, false},
                        Case{0, 0, true}}) {
    auto g = Group("g", CollectibleGroupType::Familiars, {}, c.lightCycle, c.weather);
    EXPECT_EQ(g.IsRareable(), c.rareable) << c.lightCycle << "," << c.weather;
  }
  // The typed null selects the overload that takes a group, which answers false without reading
  // through the pointer.
  EXPECT_FALSE(CollectableGroupsDB::IsRareable(static_cast<const CollectibleGroup*>(nullptr)));
  EXPECT_TRUE(db_.IsRareable("cat"));
  EXPECT_FALSE(db_.IsRareable("clover"));
  EXPECT_FALSE(db_.IsRareable("nothing"));
}

TEST_F(CollectableGroupsDBTest, RareEntitiesNamesReadTheGroupsAfreshOnEveryEnumeration) {
  // The range is taken once and walked twice. It looks at the database during each walk, so it
  // must not be used after the database is gone.
  auto names = db_.RareEntitiesNames();
  auto collect = [&] { return std::vector<std::string>(names.begin(), names.end()); };
  EXPECT_EQ(collect(), (std::vector<std::string>{"owl", "cat"}));
  // Clover already had weather 1, so a time of day is all it lacked; it then appears second, at
  // its place in the array.
  db_.CollectibleGroups[1].LightCycle = LightCycle::Morning;
  EXPECT_EQ(collect(), (std::vector<std::string>{"owl", "clover", "cat"}));
}

TEST(CollectableGroupsDBReadTest, GroupsReadStrictlyWithTheirLinks) {
  const char* text = R"({"CollectibleGroups": [{"Name": "owl", "GroupType": 1, "ItemsId": ["a", "b", "c", "d"],
      "LocalizationNameKey": "OWL", "Weight": 5, "Location": 3, "LightCycle": -1, "Weather": 1, "UnlockID": 2,
      "OpenLocation": 2, "TextureCacheLink": {"_resourcePath": "Textures/owl"},
      "MiniTextureCacheLink": {"_resourcePath": "Textures/owl_photo"}, "GroupSprite": "owl", "Level": 0}]})";
  auto db = JsonUtils::GetObjectFromJson<CollectableGroupsDB>(text);
  ASSERT_TRUE(db.has_value());
  const CollectibleGroup& owl = db->CollectibleGroups.at(0);
  // The number 3 is read as flags: 1 | 2 gives Tree and Lake.
  EXPECT_EQ(owl.Location, Location::Tree | Location::Lake);
  EXPECT_EQ(core::ToInt(owl.LightCycle), -1);
  EXPECT_EQ(owl.TextureCacheLink.ResourcePath(), "Textures/owl");
  EXPECT_EQ(owl.MiniTextureCacheLink.ResourcePath(), "Textures/owl_photo");

  std::string error;
  std::string missingWeight = text;
  // 13 is the length of the removed text with its trailing space: 8 for the quoted name, then
  // colon, space, digit, comma and space. Another weight or spacing above needs a new count.
  missingWeight.replace(missingWeight.find("\"Weight\": 5, "), 13, "");
  EXPECT_FALSE(JsonUtils::GetObjectFromJson<CollectableGroupsDB>(missingWeight, JsonReadMode::Strict, &error));
  EXPECT_NE(error.find("Weight"), std::string::npos) << error;
}

}  // namespace
}  // namespace app
