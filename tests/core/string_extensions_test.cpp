/*
 * Checks text helpers that accept absent text as well as strings, mostly through tables of inputs
 * and results. Absent and empty text are treated alike by the empty and blank checks but are kept
 * apart by comparison, and trimming an absent text leaves it absent. Case matters in trimming only
 * as far as the chosen comparison says.
 */
#include "core/string_extensions.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(StringExtensionsTest, EmptyAndBlank) {
  struct Case {
    // Holds no value, a literal or a null character pointer; the last must count as absent and not
    // be read.
    MaybeText text;
    bool empty;
    bool blank;
  } cases[] = {
      {std::nullopt, true, true}, {"", true, true},     {static_cast<const char*>(nullptr), true, true},
      {"   ", false, true},       {"\t\n", false, true}, {" x ", false, false},
  };
  for (const auto& c : cases) {
    // The view is also printed for the absent rows, so it has to work without a text. The negated
    // checks below must be exact opposites in each row.
    EXPECT_EQ(StringExtensions::IsEmpty(c.text), c.empty) << c.text.View();
    EXPECT_EQ(StringExtensions::IsNotEmpty(c.text), !c.empty) << c.text.View();
    EXPECT_EQ(StringExtensions::IsBlank(c.text), c.blank) << c.text.View();
    EXPECT_EQ(StringExtensions::IsNotBlank(c.text), !c.blank) << c.text.View();
  }
  std::string owned = "abc";
  // An ordinary string and an optional one are accepted without conversion by the caller.
  EXPECT_TRUE(StringExtensions::IsNotEmpty(owned));
  EXPECT_TRUE(StringExtensions::IsEmpty(std::optional<std::string>()));
}

// At most one copy of the affix is removed: "ValidateValidateX" becomes "ValidateX". Text without
// the affix at that end, or an empty affix, comes back unchanged.
TEST(StringExtensionsTest, TrimStartAndEndRemoveOneAffix) {
  struct Case {
    const char* text;
    const char* affix;
    StringComparison comparison;
    const char* start;
    const char* end;
  } cases[] = {
      {"ValidateInt", "Validate", StringComparison::InvariantCulture, "Int", "ValidateInt"},
      {"ValidateValidateX", "Validate", StringComparison::Ordinal, "ValidateX", "ValidateValidateX"},
      {"IntValidate", "Validate", StringComparison::Ordinal, "IntValidate", "Int"},
      {"validateInt", "Validate", StringComparison::Ordinal, "validateInt", "validateInt"},
      {"validateInt", "Validate", StringComparison::OrdinalIgnoreCase, "Int", "validateInt"},
      {"", "x", StringComparison::Ordinal, "", ""},
      {"abc", "", StringComparison::Ordinal, "abc", "abc"},
  };
  // Each row runs both functions with the same affix, so it also shows that trimming one end
  // ignores a match at the other.
  for (const auto& c : cases) {
    EXPECT_EQ(StringExtensions::TrimStart(c.text, c.affix, c.comparison), c.start) << c.text;
    EXPECT_EQ(StringExtensions::TrimEnd(c.text, c.affix, c.comparison), c.end) << c.text;
  }
  // An optional argument gives an optional result, so absence is passed on and not turned into an
  // empty string.
  EXPECT_EQ(StringExtensions::TrimStart(std::optional<std::string>(), "x"), std::nullopt);
  EXPECT_EQ(StringExtensions::TrimEnd(std::optional<std::string>("ax"), "x"), "a");
}

TEST(StringExtensionsTest, IgnoreCaseComparisons) {
  // The match may span a blank and start in the middle of a word.
  EXPECT_TRUE(StringExtensions::ContainsIgnoreCase("Hello World", "lo wo"));
  EXPECT_FALSE(StringExtensions::ContainsIgnoreCase("Hello", "help"));
  // Empty text is contained in any text.
  EXPECT_TRUE(StringExtensions::ContainsIgnoreCase("abc", ""));
  EXPECT_TRUE(StringExtensions::EqualsIgnoreCase("Camera", "CAMERA"));
  EXPECT_FALSE(StringExtensions::EqualsIgnoreCase("Camera", "Cameras"));
  // Two absent texts are equal, but an absent one differs from an empty one, so this cannot be
  // replaced by comparing views.
  EXPECT_TRUE(StringExtensions::EqualsIgnoreCase(std::nullopt, std::nullopt));
  EXPECT_FALSE(StringExtensions::EqualsIgnoreCase(std::nullopt, ""));
}

}  // namespace
}  // namespace core
