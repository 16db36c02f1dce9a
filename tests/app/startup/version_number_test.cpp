/*
 * Checks with two tables which texts VersionNumber accepts and how two parsed versions are
 * ordered.
 */
#include "app/startup/version_number.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(VersionNumberTest, ParsesTwoToFourDecimalParts) {
  struct Case {
    const char* text;
    bool valid;
  };
  // 2147483647 is the largest 32-bit int, so one more is refused rather than wrapped. Blanks,
  // signs and trailing text are refused too, so callers have to trim first.
  const Case cases[] = {
      {"1.2", true},       {"1.2.3", true},  {"1.2.3.4", true}, {"0.0", true},      {"01.002", true},
      {"2147483647.0", true},
      {"1", false},        {"1.2.3.4.5", false}, {"", false},   {"1..2", false},    {".1.2", false},
      {"1.2.", false},     {"-1.2", false},  {"+1.2", false},   {" 1.2", false},    {"1.2 ", false},
      {"1.2a", false},     {"1.4.2</div>", false}, {"2147483648.0", false}, {"99999999999999999999.1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VersionNumber::Parse(c.text).has_value(), c.valid) << c.text;
  }
  EXPECT_EQ(VersionNumber::Parse("01.002")->Parts(), (std::vector<int>{1, 2}));
}

TEST(VersionNumberTest, ComparesPartByPartAndAMissingPartIsLower) {
  struct Case {
    const char* a;
    const char* b;
    int order;  // sign of a <=> b
  };
  // Parts compare as numbers, so 1.10 is above 1.9. A missing part is lower than a zero, so 1.2
  // comes before 1.2.0 and the two are not equal.
  const Case cases[] = {
      {"1.2", "1.2", 0},       {"1.2", "1.2.0", -1},   {"1.2.0", "1.2", 1},     {"1.2.0", "1.2.0.0", -1},
      {"1.4.2", "1.5.0", -1},  {"1.10", "1.9", 1},     {"2.0", "1.99.99", 1},   {"1.4.2", "1.4.2", 0},
      {"1.02", "1.2", 0},      {"0.9.9.9", "1.0", -1},
  };
  for (const Case& c : cases) {
    const auto a = VersionNumber::Parse(c.a);
    const auto b = VersionNumber::Parse(c.b);
    ASSERT_TRUE(a && b) << c.a << " " << c.b;
    // The ordering is reduced to -1, 0 or 1 so that it can be compared with the table.
    const auto order = *a <=> *b;
    const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
    EXPECT_EQ(sign, c.order) << c.a << " vs " << c.b;
  }
}

}  // namespace
}  // namespace app
