/*
 * Checks that colours become hex text channel by channel, with alpha first in the longer form, and
 * that alpha can be replaced alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "toolkit/animation/color_extensions.h"

namespace toolkit {
namespace {

struct HexCase {
  engine::Color color;
  const char* rgb;
  const char* argb;
  // Names a failing case by its RGB text instead of a dump of raw bytes.
  friend void PrintTo(const HexCase& c, std::ostream* os) { *os << c.rgb; }
};

class ColorExtensionsHexTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorExtensionsHexTest, ChannelsAreClampedScaledAndTruncated) {
  EXPECT_EQ(ColorExtensions::ToStringHexRGB(GetParam().color), GetParam().rgb);
  EXPECT_EQ(ColorExtensions::ToStringHexARGB(GetParam().color), GetParam().argb);
}

// Scaling is by 255 and drops the fraction: 0.5 gives 127.5, so 7F, and 0.999 gives 254.7, so FE.
// Values of 2 and -1 clamp to FF and 00, and NaN comes out as 00.
INSTANTIATE_TEST_SUITE_P(Table, ColorExtensionsHexTest,
                         ::testing::Values(HexCase{{1.f, 0.5f, 0.f, 1.f}, "FF7F00", "FFFF7F00"},
                                           HexCase{{2.f, -1.f, 0.999f, 0.f}, "FF00FE", "00FF00FE"},
                                           HexCase{{0.1f, 0.2f, std::numeric_limits<float>::quiet_NaN(), 0.5f},
                                                   "193300", "7F193300"}));

TEST(ColorExtensionsTest, SetAlphaReplacesOnlyAlpha) {
  EXPECT_EQ(ColorExtensions::SetAlpha({0.1f, 0.2f, 0.3f, 1.f}, 0.4f), (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
}

}  // namespace
}  // namespace toolkit
