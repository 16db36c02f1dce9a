/*
 * Fixes the text that ToText gives for numbers, flags, pairs, pointers and types without a form of
 * their own. ToOptionalText takes the same values but reports an absent one as nullopt.
 */
#include "core/text_form.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "core/float_range.h"

namespace core {
namespace {

struct Plain {};

TEST(TextFormTest, NumbersUseTheGeneralForm) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{1.5f, "1.5"},        {0.1f, "0.1"},     {1e7f, "1E+07"},        {1234567.0f, "1234567"},
               {0.0001f, "0.0001"},  {0.00001f, "1E-05"}, {-2.25f, "-2.25"},     {1.0f / 3, "0.3333333"},
               {std::numeric_limits<float>::infinity(), "Infinity"}};
  for (const auto& c : cases) EXPECT_EQ(ToText(c.value), c.text) << c.text;
  EXPECT_EQ(ToText(0.1), "0.1");
  // A double shows up to 15 significant digits and a float up to 7, so a third ends after fifteen
  // or seven threes.
  EXPECT_EQ(ToText(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(ToText(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(TextFormTest, OtherValues) {
  EXPECT_EQ(ToText(true), "True");
  EXPECT_EQ(ToText(false), "False");
  EXPECT_EQ(ToText(-42), "-42");
  EXPECT_EQ(ToText('x'), "x");
  EXPECT_EQ(ToText(std::string("s")), "s");
  EXPECT_EQ(ToText(std::pair<std::string, int>("k", 3)), "[k, 3]");
  EXPECT_EQ(ToText(FloatRange(1, 2)), "(1;2)");
  // A null pointer prints as empty text, a set one as the value it points to.
  EXPECT_EQ(ToText(std::shared_ptr<int>()), "");
  EXPECT_EQ(ToText(std::make_shared<int>(5)), "5");
  EXPECT_EQ(ToText(Plain{}), "core::(anonymous namespace)::Plain");
  EXPECT_EQ(ToOptionalText(std::optional<std::string>()), std::nullopt);
  EXPECT_EQ(ToOptionalText(static_cast<const char*>(nullptr)), std::nullopt);
  EXPECT_EQ(ToOptionalText(7), "7");
}

}  // namespace
}  // namespace core
