/*
 * Checks two interval types, one over int and one over float, against literal inputs and expected
 * values. Most cases build a range by constructor or Parse and compare it with another through
 * operator==, so that equality has to be right for the rest to mean much. The random cases replace
 * the generator with a scripted one, which makes the drawn value predictable and records the
 * bounds that were passed. Text is the common form: the float type's XML output is the same string
 * that Parse reads.
 */
#include "core/range.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/float_range.h"
#include "core/scripted_random.h"

namespace core {
namespace {

// Both ';' and '-' separate bounds, and parentheses and blanks around numbers are dropped. Bounds
// may come in either order: "(3;1)" gives 1 to 3. A bare "-5" is rejected, while a negative bound
// works in "(-5;3)".
TEST(RangeTest, ParseOrdersBoundsAndKnowsItsSeparators) {
  struct Case {
    const char* text;
    int lower, upper;
  } cases[] = {{"(3;1)", 1, 3}, {"1-5", 1, 5}, {"7", 7, 7}, {"(-5;3)", -5, 3}, {" 2 ; 4 ", 2, 4}, {"((1;2))", 1, 2}};
  for (const auto& c : cases) EXPECT_EQ(Range::Parse(c.text), Range(c.lower, c.upper)) << c.text;
  for (const char* text : {"-5", "1;2;3", "0,5", "", "a-b", "1-"}) EXPECT_THROW(Range::Parse(text), FormatError) << text;
  // The second number does not fit in an int, which is reported apart from malformed text.
  EXPECT_THROW(Range::Parse("1;99999999999"), OverflowError);
}

// Only construction swaps the bounds. After SetLower(9) the range runs from 9 to 5, so code that
// uses the setters must keep the order itself.
TEST(RangeTest, ConstructorOrdersButSettersDoNot) {
  Range range(5, 2);
  EXPECT_EQ(range.Lower(), 2);
  EXPECT_EQ(range.Upper(), 5);
  range.SetLower(9);
  EXPECT_EQ(range.Lower(), 9);
  EXPECT_EQ(range.Upper(), 5);
}

TEST(RangeTest, RandomExcludesUpper) {
  testing::ScriptedRandom r;
  r.ranged = {3};
  // The bounds go unchanged to Next(min, max), whose upper bound is exclusive.
  EXPECT_EQ(Range(2, 6).Random(r), 3);
  EXPECT_EQ(r.calls.back(), "Next(2,6)");
  // Random() without an argument draws from the shared generator, which this object replaces until
  // the end of the test.
  testing::ScopedScriptedRandom shared;
  shared->ranged = {4};
  EXPECT_EQ(Range(4, 4).Random(), 4);
  EXPECT_EQ(shared->calls.back(), "Next(4,4)");
}

// A comma is a decimal point here, so "0,5" is the single value 0.5, whereas the int range rejects
// the same text.
TEST(FloatRangeTest, ParseAcceptsPointOrComma) {
  struct Case {
    const char* text;
    float lower, upper;
  } cases[] = {{"(0.5;0.25)", 0.25f, 0.5f}, {"0,5", 0.5f, 0.5f}, {"2", 2, 2}, {"(-1,5;2)", -1.5f, 2}, {"1.5-2.5", 1.5f, 2.5f}};
  for (const auto& c : cases) EXPECT_EQ(FloatRange::Parse(c.text), FloatRange(c.lower, c.upper)) << c.text;
  for (const char* text : {"-5", "1;2;3", "x", ""}) EXPECT_THROW(FloatRange::Parse(text), FormatError) << text;
}

TEST(FloatRangeTest, TextRoundTrips) {
  for (auto range : {FloatRange(0.25f, 0.5f), FloatRange(-3.5f, 1e-3f), FloatRange(1234.5f, 1e7f), FloatRange(0.1f, 0.1f)})
    EXPECT_EQ(FloatRange::Parse(range.ToString()), range) << range.ToString();
  EXPECT_EQ(FloatRange(1, 2.5f).ToString(), "(1;2.5)");
  // The constructor puts 0 first, and 1e7 is written in exponent form.
  EXPECT_EQ(FloatRange(1e7f, 0).ToString(), "(0;1E+07)");
}

TEST(FloatRangeTest, Geometry) {
  FloatRange range(3, 1);
  EXPECT_EQ(range.Lower(), 1);
  EXPECT_EQ(range.Upper(), 3);
  EXPECT_EQ(range.Middle(), 2);
  EXPECT_EQ(range.Distance(), 2);
  // Both ends belong to the range.
  EXPECT_TRUE(range.Contains(3));
  EXPECT_TRUE(range.Contains(1));
  EXPECT_FALSE(range.Contains(3.01f));
  EXPECT_EQ(range.Clamp(5), 3);
  EXPECT_EQ(range.Clamp(-5), 1);
  EXPECT_EQ(range.Clamp(2.5f), 2.5f);
  // Lerp does not clamp its factor: 1 + 2 * 2 = 5, and below 1 + (-1) * 2 = -1.
  EXPECT_EQ(range.Lerp(2), 5);
  EXPECT_EQ(range.Lerp(-1), -1);
  // Ranges that share just an end point intersect.
  EXPECT_TRUE(FloatRange(1, 2).Intersect(FloatRange(2, 3)));
  EXPECT_FALSE(FloatRange(1, 2).Intersect(FloatRange(2.5f, 3)));
  EXPECT_EQ(FloatRange(), FloatRange(0, 0));
}

TEST(FloatRangeTest, HashAndRandom) {
  // The hash is the XOR of the bounds cut to int, so nearby ranges may collide.
  EXPECT_EQ(FloatRange(1.9f, 6.2f).GetHashCode(), 1 ^ 6);
  // -2.5 is cut towards zero to -2, and 1e30, too large for int, counts as the smallest int.
  EXPECT_EQ(FloatRange(-2.5f, 1e30f).GetHashCode(), -2 ^ std::numeric_limits<int>::min());
  EXPECT_EQ(std::hash<FloatRange>{}(FloatRange(1, 6)), std::hash<FloatRange>{}(FloatRange(6, 1)));
  testing::ScriptedRandom r;
  r.doubles = {0.25};
  // 2 + 0.25 * (6 - 2) = 3.
  EXPECT_FLOAT_EQ(FloatRange(2, 6).GetRandom(r), 3);
  // The script is already used up and a further draw would throw, so equal bounds must return
  // without drawing.
  EXPECT_EQ(FloatRange(4, 4).GetRandom(r), 4);
  EXPECT_TRUE(r.doubles.empty());
  testing::ScopedScriptedRandom shared;
  shared->doubles = {0.5};
  EXPECT_FLOAT_EQ(FloatRange(2, 6).GetRandom(), 4);
}

TEST(FloatRangeTest, XmlFormIsTheText) {
  pugi::xml_document document;
  pugi::xml_node node = document.append_child("FloatRange");
  FloatRange(0.5f, 2).WriteXml(node);
  EXPECT_STREQ(node.text().get(), "(0.5;2)");
  FloatRange read;
  read.ReadXml(node);
  EXPECT_EQ(read, FloatRange(0.5f, 2));
  EXPECT_EQ(read.GetSchema(), nullptr);
}

}  // namespace
}  // namespace core
