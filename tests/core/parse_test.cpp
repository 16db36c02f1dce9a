/*
 * Tests turning text into numbers and enumeration members. Surrounding white space is ignored, and
 * a point or a comma may mark the decimals. Malformed text and values out of range raise different
 * errors. The float tables are run twice, once under a locale that writes decimals with a comma,
 * because results must not depend on the process locale.
 */
#include "core/parse.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

namespace core {
namespace {

// The gap between the values lets the tests tell a numeric value from a position: "4" must give
// Fast.
enum class Mode { Slow = 0, Fast = 4 };
CORE_ENUM_INFO(Mode, false, Slow, Fast)

struct FloatCase {
  const char* text;
  double expected;
};

// Shared by the plain run and the run under a comma-decimal locale, so both check the same results.
const FloatCase kFloatCases[] = {
    {"1.5", 1.5},    {"1,5", 1.5},     {"  -2,25 ", -2.25}, {"+3", 3},   {".5", 0.5},  {"5.", 5},
    {"1e3", 1000},   {"2.5E-2", 0.025}, {"-0", 0},           {"\t7\n", 7},
};

// "1,000.5" is refused because a comma is a decimal mark here, not a thousands separator. "0x10"
// and "inf" are forms that the C library's strtod would accept.
const char* const kMalformedNumbers[] = {"", " ", "abc", "1.2.3", "1,000.5", "1e", "+-1", "- 1", "0x10", "inf", "1 2"};

void ExpectFloatParsing() {
  for (const auto& c : kFloatCases) {
    EXPECT_FLOAT_EQ(Parse::ToFloat(c.text), static_cast<float>(c.expected)) << c.text;
    EXPECT_DOUBLE_EQ(Parse::ToDouble(c.text), c.expected) << c.text;
  }
  for (const char* text : kMalformedNumbers) {
    EXPECT_THROW(Parse::ToFloat(text), FormatError) << text;
    EXPECT_THROW(Parse::ToDouble(text), FormatError) << text;
  }
}

TEST(ParseTest, ToFloatAndToDoubleAcceptPointOrComma) { ExpectFloatParsing(); }

TEST(ParseTest, ResultsDoNotDependOnTheProcessLocale) {
  const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
  // Copied into a string because later setlocale calls may overwrite the buffer that the returned
  // pointer refers to.
  std::string previous = std::setlocale(LC_ALL, nullptr);
  const char* installed = nullptr;
  for (const char* name : candidates) {
    // setlocale returns null and changes nothing when the name is not installed, so the loop stops
    // at the first usable one.
    if (std::setlocale(LC_ALL, name)) {
      installed = name;
      break;
    }
  }
  if (!installed) GTEST_SKIP() << "no comma-decimal locale is installed (tools/install-deps generates de_DE.UTF-8)";
  std::locale previousGlobal = std::locale::global(std::locale(installed));
  ASSERT_EQ(*std::localeconv()->decimal_point, ',');
  ExpectFloatParsing();
  // Setting a named global C++ locale also sets the C locale, so the C locale is restored last.
  std::locale::global(previousGlobal);
  std::setlocale(LC_ALL, previous.c_str());
}

TEST(ParseTest, NonFiniteAndOutOfRangeNumbers) {
  EXPECT_TRUE(std::isinf(Parse::ToFloat("Infinity")));
  EXPECT_LT(Parse::ToDouble("-infinity"), 0);
  EXPECT_TRUE(std::isnan(Parse::ToFloat("NaN")));
  // 1e39 fits a double but exceeds the largest float, about 3.4e38. Values too small to represent
  // become zero instead of an error.
  EXPECT_THROW(Parse::ToFloat("1e39"), OverflowError);
  EXPECT_THROW(Parse::ToDouble("1e400"), OverflowError);
  EXPECT_THROW(Parse::ToDouble("1e99999"), OverflowError);
  EXPECT_EQ(Parse::ToDouble("1e-99999"), 0.0);
  EXPECT_EQ(Parse::ToFloat("1e-60"), 0.0f);
}

TEST(ParseTest, ToInt) {
  struct Case {
    const char* text;
    // The minimum is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    int expected;
  } cases[] = {{"12", 12}, {" -7 ", -7}, {"+3", 3}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(Parse::ToInt(c.text), c.expected) << c.text;
  for (const char* text : {"", "1.5", "1,5", "x", "1 2", "--1"}) EXPECT_THROW(Parse::ToInt(text), FormatError) << text;
  for (const char* text : {"2147483648", "-2147483649", "99999999999999999999999"})
    EXPECT_THROW(Parse::ToInt(text), OverflowError) << text;
}

TEST(ParseTest, Enumerations) {
  EXPECT_EQ(Parse::ToEnum<Mode>("fast"), Mode::Fast);
  EXPECT_EQ(Parse::ToEnum<Mode>(" SLOW "), Mode::Slow);
  EXPECT_EQ(Parse::ToEnum<Mode>("4"), Mode::Fast);
  EXPECT_THROW(Parse::ToEnum<Mode>("medium"), ArgumentError);
  // ToEnumFromInt does not require a declared member: 7 names none and is still returned.
  EXPECT_EQ(Parse::ToEnumFromInt<Mode>("7"), static_cast<Mode>(7));
  EXPECT_THROW(Parse::ToEnumFromInt<Mode>("fast"), FormatError);
}

}  // namespace
}  // namespace core
