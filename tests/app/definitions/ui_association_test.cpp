/*
 * Looks up texture names by enum value in two ways. The exact lookups give the name of the one
 * record whose value is equal, or an empty string. The plural ones split a value into its flags
 * and give one name for each, using the same records.
 */
#include "app/definitions/ui_association.h"

#include <gtest/gtest.h>

#include "app/state/json_utils.h"

namespace app {
namespace {

using Names = std::vector<std::string>;

class UIAssociationTest : public ::testing::Test {
 protected:
  UIAssociationTest() {
    // The locations are out of value order, 2 is listed twice and 16 is absent, so sorting, first
    // match and gaps all show in the results.
    auto parsed = JsonUtils::GetObjectFromJson<UIAssociation>(R"({
      "Locations": [{"Location": 32, "Association": "urban"}, {"Location": 2, "Association": "lake"},
                    {"Location": 8, "Association": "flower"}, {"Location": 1, "Association": "tree"},
                    {"Location": 4, "Association": "stone"}, {"Location": 2, "Association": "second lake"}],
      "Weathers": [{"Weather": 2, "Association": "rain"}],
      "LightCycle": [{"LightCycle": 8, "Association": "night"}, {"LightCycle": 1, "Association": "morning"}],
      "Characters": [{"CharacterType": 3, "Association": "idrel"}],
      "UIInteractivObjectAssociations": [{"InteractiveObject": 3, "Association": "npc idrel"}]})");
    // ASSERT_TRUE can't be used in a constructor because it returns a value, hence the plain check
    // and the guard before the dereference.
    EXPECT_TRUE(parsed.has_value());
    if (parsed) db_ = std::move(*parsed);
  }
  UIAssociation db_;
};

TEST_F(UIAssociationTest, SingleValuesTakeTheFirstExactRecord) {
  EXPECT_EQ(db_.GetLocationTextureName(Location::Lake), "lake");
  // Lake | Tree is 2 | 1 = 3, which equals no record, so the exact lookup finds nothing although
  // both flags have names.
  EXPECT_EQ(db_.GetLocationTextureName(Location::Lake | Location::Tree), "");
  EXPECT_EQ(db_.GetLocationTextureName(Location::OpenField), "");
  EXPECT_EQ(db_.GetWeatherTextureName(Weather::Rain), "rain");
  EXPECT_EQ(db_.GetWeatherTextureName(Weather::Clear), "");
  EXPECT_EQ(db_.GetLightCycleTextureName(LightCycle::Night), "night");
  EXPECT_EQ(db_.GetCharacterIconTextureName(world::CharacterType::Idrel), "idrel");
  EXPECT_EQ(db_.GetCharacterIconTextureName(world::CharacterType::Tirelle), "");
  EXPECT_EQ(db_.GetNpcIconTextureName(world::InteractiveObjectID::NPC_Idrel), "npc idrel");
  EXPECT_EQ(db_.GetInteractivObjectTextureName(world::InteractiveObjectID::NPC_Idrel), "npc idrel");
  EXPECT_EQ(db_.GetInteractivObjectTextureName(world::InteractiveObjectID::NPC_Ebrith), "");
}

TEST_F(UIAssociationTest, FlagValuesListTheirNamedFlagsInValueOrder) {
  // With every bit set, only the flags named by the enum are listed. A flag without a record keeps
  // its place as an empty string, here between flower (8) and urban (32).
  EXPECT_EQ(db_.GetLocationTextureNames(static_cast<Location>(-1)),
            (Names{"tree", "lake", "stone", "flower", "", "urban"}));
  EXPECT_EQ(db_.GetLocationTextureNames(Location::Flower | Location::Lake), (Names{"lake", "flower"}));
  EXPECT_TRUE(db_.GetLocationTextureNames(static_cast<Location>(0)).empty());
  EXPECT_EQ(db_.GetWeatherTextureNames(static_cast<Weather>(-1)), (Names{"", "rain"}));
  EXPECT_EQ(db_.GetLightCycleTextureNames(LightCycle::Night | LightCycle::Morning), (Names{"morning", "night"}));
}

}  // namespace
}  // namespace app
