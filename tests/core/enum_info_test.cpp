/*
 * Checks the name and value tables that the enumeration macros declare, and the functions that
 * read them: listing values, naming, parsing and testing flags. Plain and flag enumerations appear
 * side by side because they differ in both directions: only the flag kind is shown as, and parsed
 * from, a comma-separated list. The enumerations come from the shared fixtures and from the lists
 * declared below.
 */
#include "core/enum_info.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "core/enum_fixtures.h"
#include "core/text_form.h"

namespace core {
namespace {

using testing::Mode;
using testing::Weather;

// Declared out of value order, with holes.
#define TEST_SPOT(X) X(Book, 0) X(Unlock, 50) X(Tirelle, 2) X(Gate, 70)
// Sorted by number this becomes Book 0, Tirelle 2, Unlock 50, Gate 70, which the tests below rely
// on.
GLIMMER_ENUM(Spot, TEST_SPOT)

#define TEST_TOOL(X) X(Camera, 1) X(Sickle, 2)
GLIMMER_ENUM(Tool, TEST_TOOL)

#define TEST_CYCLE(X) X(Morning, 1) X(Afternoon, 2) X(Evening, 4) X(Night, 8)
GLIMMER_FLAGS_ENUM(Cycle, TEST_CYCLE)

#define TEST_CLOTHES(X) X(None, 0) X(Purchased, 1) X(Locked, 2)
GLIMMER_FLAGS_ENUM(Clothes, TEST_CLOTHES)

// A member that covers two bits.
#define TEST_SIDES(X) X(Left, 1) X(Right, 2) X(Both, 3) X(Top, 4)
GLIMMER_FLAGS_ENUM(Sides, TEST_SIDES)

struct Season {
#define TEST_BORDER(X) X(PrevStart, 0) X(NextEnd, 1)
  // An enumeration declared inside a type uses its own macro, and is then read by the same
  // functions as the others.
  GLIMMER_NESTED_ENUM(Border, TEST_BORDER)
};

TEST(EnumInfoTest, ValuesAreInAscendingOrderAndTextNamesThem) {
  auto values = EnumValues<Mode>();
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], Mode::Slow);
  EXPECT_EQ(values[1], Mode::Steady);
  EXPECT_EQ(values[2], Mode::Fast);
  EXPECT_EQ(EnumMetaOf<Mode>().Name(), "Mode");
  EXPECT_EQ(ToText(Mode::Fast), "Fast");
  EXPECT_EQ(ToText(static_cast<Mode>(7)), "7");
  // 5 is 1 + 4, so it splits exactly into Rain and Snow.
  EXPECT_EQ(ToText(static_cast<Weather>(5)), "Rain, Snow");
  // 9 is 1 + 8 and no member covers the 8, so the whole value is shown as a number, not Rain with
  // a remainder.
  EXPECT_EQ(ToText(static_cast<Weather>(9)), "9");
  EXPECT_EQ(EnumParse<Weather>(" snow ", true), Weather::Snow);
}

TEST(EnumInfoTest, DeclaredListsKeepTheirNumbersAndSortByValue) {
  EXPECT_EQ(EnumName(Spot::Gate), "Gate");
  EXPECT_EQ(ToInt(Spot::Gate), 70);
  auto values = EnumValues<Spot>();
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[1], Spot::Tirelle);
  EXPECT_EQ(values[3], Spot::Gate);
  // EnumName gives an empty text for a number without a member, whereas EnumToString falls back to
  // the number.
  EXPECT_EQ(EnumName(static_cast<Tool>(0)), "");
  EXPECT_EQ(EnumMetaOf<Spot>().Name(), "Spot");
  EXPECT_FALSE(EnumIsFlags<Spot>());
  EXPECT_TRUE(EnumIsFlags<Cycle>());
  EXPECT_EQ(EnumName(Season::Border::NextEnd), "NextEnd");
  EXPECT_EQ(EnumParse<Season::Border>("prevstart", true), Season::Border::PrevStart);
}

TEST(EnumInfoTest, ParsesNamesNumbersAndFlagLists) {
  struct Case {
    std::string_view text;
    bool ignoreCase;
    // No value means that the text must be rejected.
    std::optional<std::int32_t> expected;
  };
  // Blanks around the text are ignored and numbers are accepted. "Morning, Night" combines to 1 +
  // 8 = 9, and one unknown name rejects the whole list.
  const Case cases[] = {
      {"Night", false, 8},
      {"night", false, std::nullopt},
      {"night", true, 8},
      {"4", false, 4},
      {" -1 ", false, -1},
      {"Morning, Night", false, 9},
      {"Morning,Evil", false, std::nullopt},
      {"", false, std::nullopt},
  };
  for (const auto& c : cases) {
    auto parsed = EnumParse<Cycle>(c.text, c.ignoreCase);
    // Stops the test on a mismatch, so the expected value is present whenever it is read below.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(ToInt(*parsed), *c.expected) << c.text;
    }
  }
  // A plain enumeration takes no lists.
  EXPECT_FALSE(EnumParse<Tool>("Camera, Sickle").has_value());
  EXPECT_EQ(EnumFromName<Tool>("sickle", true), Tool::Sickle);
  // EnumFromName takes names only: "2" is rejected although Sickle has that number.
  EXPECT_EQ(EnumFromName<Tool>("2"), std::nullopt);
}

TEST(EnumInfoTest, TextFormJoinsFlagNamesInAscendingOrder) {
  EXPECT_EQ(EnumToString(Cycle::Night | Cycle::Morning), "Morning, Night");
  EXPECT_EQ(EnumToString(Clothes::Purchased | Clothes::Locked), "Purchased, Locked");
  // Zero is shown by name because Clothes declares a member for it.
  EXPECT_EQ(EnumToString(Clothes::None), "None");
  // "Every value" is not covered by the names exactly.
  EXPECT_EQ(EnumToString(static_cast<Cycle>(-1)), "-1");
  EXPECT_EQ(EnumToString(static_cast<Tool>(9)), "9");
  // The widest members are taken first.
  EXPECT_EQ(EnumToString(Sides::Both | Sides::Top), "Both, Top");
  EXPECT_TRUE(HasFlag(Sides::Both, Sides::Right));
  // All bits of the flag must be set: Left is 1 and holds only one of the two bits of Both, which
  // is 3.
  EXPECT_FALSE(HasFlag(Sides::Left, Sides::Both));
}

}  // namespace
}  // namespace core
