#include "core/enum_extensions.h"

#include <gtest/gtest.h>

#include "core/text_form.h"

namespace core {
namespace {

enum class Mode { Slow = 0, Fast = 4, Steady = 2 };
CORE_ENUM_INFO(Mode, false, Slow, Fast, Steady)

enum class Weather { None = 0, Rain = 1, Wind = 2, Snow = 4 };
CORE_ENUM_INFO(Weather, true, None, Rain, Wind, Snow)

TEST(EnumExtensionsTest, TryParseTakesExactNamesOrNumbersAndStoresZeroOnFailure) {
  struct Case {
    const char* text;
    bool ok;
    Mode result;
  } cases[] = {{"Fast", true, Mode::Fast},  {"fast", false, Mode::Slow}, {"2", true, Mode::Steady},
               {"9", true, static_cast<Mode>(9)}, {"", false, Mode::Slow},   {"Medium", false, Mode::Slow}};
  for (const auto& c : cases) {
    Mode result = Mode::Steady;
    EXPECT_EQ(EnumExtensions::TryParse(Mode::Fast, c.text, result), c.ok) << c.text;
    EXPECT_EQ(result, c.result) << c.text;
  }
}

TEST(EnumExtensionsTest, FullFlagsHasOneBitPerDeclaredMember) {
  EXPECT_EQ(static_cast<int>(EnumExtensions::FullFlags(Weather::Rain)), 15);
  EXPECT_EQ(EnumExtensions::FullFlags(Mode::Fast), Mode::Slow);
}

TEST(EnumInfoTest, ValuesAreInAscendingOrderAndTextNamesThem) {
  auto values = EnumValues<Mode>();
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], Mode::Slow);
  EXPECT_EQ(values[1], Mode::Steady);
  EXPECT_EQ(values[2], Mode::Fast);
  EXPECT_EQ(EnumMetaOf<Mode>().Name(), "Mode");
  EXPECT_EQ(ToText(Mode::Fast), "Fast");
  EXPECT_EQ(ToText(static_cast<Mode>(7)), "7");
  EXPECT_EQ(ToText(static_cast<Weather>(5)), "Rain, Snow");
  EXPECT_EQ(ToText(static_cast<Weather>(9)), "9");
  EXPECT_EQ(EnumParse<Weather>(" snow ", true), Weather::Snow);
}

}  // namespace
}  // namespace core
