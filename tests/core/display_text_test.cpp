#include "core/display_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>
#include <utility>

namespace core {
namespace {

// The standings' points: two decimals with a '.' point, also under a locale whose C functions write a comma.
TEST(DisplayTextTest, FixedDecimalsUseThePointWhateverTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {{12.5, 2, "12.50"},   {120.5f, 2, "120.50"},        {80.25f, 2, "80.25"}, {0.0, 2, "0.00"},
                        {-3.456, 2, "-3.46"}, {1e9, 2, "1000000000.00"},   {7.0, 0, "7"},
                        {std::numeric_limits<double>::quiet_NaN(), 2, "NaN"},
                        {-std::numeric_limits<double>::infinity(), 2, "-Infinity"}};
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DisplayTextTest, TheGeneralDateIsMonthDayYearAndTheTimeOfDay) {
  const std::pair<DateTime, const char*> cases[] = {
      {DateTime(2024, 6, 21, 18, 0, 0, 0, DateTimeKind::Utc), "06/21/2024 18:00:00"},
      {DateTime(2024, 12, 1, 9, 5, 7, 999, DateTimeKind::Local), "12/01/2024 09:05:07"},
      {DateTime(), "01/01/0001 00:00:00"},
      {DateTime::MaxValue(), "12/31/9999 23:59:59"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(InvariantGeneralDate(value), text);
}

// Cutting a server's text never splits a character: Cyrillic letters are two bytes, the euro sign three.
TEST(DisplayTextTest, CutToCharactersCountsCharactersNotBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"Gold", "Gold"}, {"Goldfinch", "Goldf"}, {"Лиса и кот", "Лиса "}, {"", ""}, {"ab€cd", "ab€cd"},
      {"a€€€€€€", "a€€€€"}};
  for (const auto& [text, cut] : cases) EXPECT_EQ(CutToCharacters(text, 5), cut) << text;
  EXPECT_EQ(CutToCharacters(std::string(300, 'x'), 256).size(), 256u);
}

}  // namespace
}  // namespace core
