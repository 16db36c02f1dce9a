/*
 * Checks parsing an enumeration from text and building a mask from its declared members.
 */
#include "core/enum_extensions.h"

#include <gtest/gtest.h>

#include "core/enum_fixtures.h"

namespace core {
namespace {

using testing::Mode;
using testing::Weather;

TEST(EnumExtensionsTest, TryParseTakesExactNamesOrNumbersAndStoresZeroOnFailure) {
  struct Case {
    const char* text;
    bool ok;
    Mode result;
  } cases[] = {{"Fast", true, Mode::Fast},  {"fast", false, Mode::Slow}, {"2", true, Mode::Steady},
               {"9", true, static_cast<Mode>(9)}, {"", false, Mode::Slow},   {"Medium", false, Mode::Slow}};
  for (const auto& c : cases) {
    // Starts at a value that no failing case expects, so a failure that left the result untouched
    // would show.
    Mode result = Mode::Steady;
    EXPECT_EQ(EnumExtensions::TryParse(Mode::Fast, c.text, result), c.ok) << c.text;
    EXPECT_EQ(result, c.result) << c.text;
  }
}

TEST(EnumExtensionsTest, FullFlagsHasOneBitPerDeclaredMember) {
  // Weather declares four members, None included, so the mask is four bits, 1 + 2 + 4 + 8 = 15,
  // although its values reach only 4.
  EXPECT_EQ(static_cast<int>(EnumExtensions::FullFlags(Weather::Rain)), 15);
  EXPECT_EQ(EnumExtensions::FullFlags(Mode::Fast), Mode::Slow);
}

}  // namespace
}  // namespace core
