/*
 * Checks the helpers that turn enumerations into names, numbers and text and back, using real
 * enumerations of the game. Some are flag sets, whose values can be joined in a list; plain ones
 * such as ToolType take a single name only.
 */
#include "app/state/enum_info.h"

#include <gtest/gtest.h>

#include "app/state/collectible_flags.h"
#include "attic/clothes_state.h"
#include "collecting/charge_tools_state.h"
#include "world/interactive_object_id.h"

namespace app {
namespace {

TEST(EnumInfoTest, NamesFollowTheValuesNotTheDeclarationOrder) {
  EXPECT_EQ(EnumName(world::InteractiveObjectID::UP_Attic_Attic), "UP_Attic_Attic");
  EXPECT_EQ(ToInt(world::InteractiveObjectID::UP_Attic_Attic), 70);
  EXPECT_EQ(EnumValues<world::InteractiveObjectID>().size(), 79u);
  EXPECT_EQ(EnumValues<world::InteractiveObjectID>()[1], world::InteractiveObjectID::NPC_UnlockNPC);
  // A value without a name gives an empty string here, whereas EnumToString falls back to the
  // number.
  EXPECT_EQ(EnumName(static_cast<collecting::ToolType>(0)), "");
}

TEST(EnumInfoTest, ParsesNamesNumbersAndFlagLists) {
  struct Case {
    std::string_view text;
    bool ignoreCase;
    std::optional<std::int32_t> expected;
  };
  // "Morning, Night" is 1 | 8 = 9. One unknown name refuses the whole list, and numbers may have
  // blanks around them.
  const Case cases[] = {
      {"Night", false, 8},        {"night", false, std::nullopt}, {"night", true, 8},
      {"4", false, 4},            {" -1 ", false, -1},            {"Morning, Night", false, 9},
      {"Morning,Evil", false, std::nullopt}, {"", false, std::nullopt},
  };
  for (const auto& c : cases) {
    auto parsed = EnumParse<LightCycle>(c.text, c.ignoreCase);
    // Presence is compared first, so the expected value is read only when there is one.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(ToInt(*parsed), *c.expected) << c.text;
    }
  }
  // A plain enumeration takes no lists.
  EXPECT_FALSE(EnumParse<collecting::ToolType>("Camera, Sickle").has_value());
}

TEST(EnumInfoTest, TextFormJoinsFlagNamesInAscendingOrder) {
  // The operands are given in the opposite order; the text follows the values, 1 before 8.
  EXPECT_EQ(EnumToString(LightCycle::Night | LightCycle::Morning), "Morning, Night");
  EXPECT_EQ(EnumToString(attic::ClothesState::Purchased | attic::ClothesState::Locked), "Purchased, Locked");
  EXPECT_EQ(EnumToString(attic::ClothesState::None), "None");
  // "Every value" is not covered by the names exactly.
  EXPECT_EQ(EnumToString(static_cast<LightCycle>(-1)), "-1");
  EXPECT_EQ(EnumToString(static_cast<collecting::ToolType>(9)), "9");
}

}  // namespace
}  // namespace app
