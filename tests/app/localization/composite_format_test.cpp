/*
 * Checks which placeholder texts CompositeFormat fills and which it refuses, and how values become
 * argument text. A malformed text gives nullopt and a reason, not a partly filled result.
 */
#include "app/localization/composite_format.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CompositeFormatTest, FillsItemsAndEscapes) {
  const std::vector<std::string> arguments = {"5", "Privet", "\xD0\xB4"};
  // A positive width pads on the left, a negative one on the right. Width counts characters, not
  // bytes: the two-byte letter gets two blanks for width 3.
  const struct {
    std::string_view format;
    std::string_view expected;
  } cases[] = {
      {"no items", "no items"},
      {"Buy {0} for", "Buy 5 for"},
      {"{0}{0} {1}", "55 Privet"},
      {"{{0}} is {0}", "{0} is 5"},
      {"[{0,3}] [{0,-3}] [{1 , 8 }]", "[  5] [5  ] [  Privet]"},
      {"[{2,3}]", "[  \xD0\xB4]"},
      {"{0:N2} left as text", "5 left as text"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CompositeFormat(c.format, arguments), c.expected) << c.format;
}

TEST(CompositeFormatTest, RefusesMalformedTextsWithAReason) {
  const std::vector<std::string> arguments = {"5"};
  // With one argument, index 1 is already out of range. A blank before the index is refused,
  // although blanks after it are accepted.
  for (std::string_view format :
       {"{1}", "{", "{0", "a}b", "{x}", "{-1}", "{0,}", "{0,5", "{0:{}", "{ 0}", "{9999999}"}) {
    std::string why;
    EXPECT_EQ(CompositeFormat(format, arguments, &why), std::nullopt) << format;
    EXPECT_FALSE(why.empty()) << format;
  }
}

TEST(CompositeFormatTest, ArgumentsBecomeText) {
  EXPECT_EQ(FormatArgument(42), "42");
  EXPECT_EQ(FormatArgument(-7L), "-7");
  EXPECT_EQ(FormatArgument(0.1f), "0.1");
  EXPECT_EQ(FormatArgument(2.5), "2.5");
  EXPECT_EQ(FormatArgument(true), "True");
  EXPECT_EQ(FormatArgument("text"), "text");
  EXPECT_EQ(FormatArgument(std::string("owned")), "owned");
}

}  // namespace
}  // namespace app
