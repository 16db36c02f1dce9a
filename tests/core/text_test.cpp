#include "core/text.h"

#include <gtest/gtest.h>

namespace core {
namespace {

using Lines = std::vector<std::string>;

TEST(TextTest, SplitLinesBreaksLikeATextReader) {
  struct Case {
    const char* text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\rc", {"a", "b", "c"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\r\n", {"a", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << '"' << c.text << '"';
}

TEST(TextTest, SplitKeepsOrDropsEmptyParts) {
  EXPECT_EQ(Split("a;;b", ';'), (Lines{"a", "", "b"}));
  EXPECT_EQ(Split("", ';'), (Lines{""}));
  EXPECT_EQ(Split(";a;", ';', true), (Lines{"a"}));
  EXPECT_EQ(SplitAny("A | B|C", "| ", true), (Lines{"A", "B", "C"}));
}

TEST(TextTest, WhiteSpaceIsTheUnicodeSet) {
  // U+00A0 no-break space and U+3000 ideographic space count; U+200B zero-width space does not.
  EXPECT_EQ(TrimWhiteSpace("\xC2\xA0 a b\t\xE3\x80\x80"), "a b");
  EXPECT_TRUE(IsAllWhiteSpace(" \t\xC2\xA0"));
  EXPECT_FALSE(IsAllWhiteSpace("\xE2\x80\x8B"));
  // A lone continuation byte is not white space and does not confuse trimming.
  EXPECT_EQ(TrimWhiteSpace(" \x80 "), "\x80");
}

TEST(TextTest, CaseMappingAndReplacement) {
  EXPECT_EQ(ToLowerInvariant("AbC-\xC3\x84"), "abc-\xC3\x84");
  EXPECT_EQ(ToUpperInvariant("id"), "ID");
  EXPECT_TRUE(EqualsIgnoreCaseAscii("Foo", "fOO"));
  EXPECT_EQ(FindIgnoreCaseAscii("Hello World", "WORLD"), 6u);
  EXPECT_EQ(ReplaceAll("a, ], b, ]", ", ]", "]"), "a], b]");
  EXPECT_EQ(Join({"A", "B"}, ", "), "A, B");
}

}  // namespace
}  // namespace core
