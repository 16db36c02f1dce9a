/*
 * Checks how a table, a data row and a column turn into an error location in spreadsheet terms.
 * Data rows count from 0 below the header, while the text counts sheet rows from 1, so data row 0
 * reads as row 2. The row and column helpers are then checked alone, together with their inverses
 * on ConfigTable.
 */
#include "core/config/config_validation_message.h"

#include <gtest/gtest.h>

#include "core/config/config_table.h"

namespace core {
namespace {

class PlainTable : public ConfigTable {};

TEST(ConfigValidationMessageTest, FormatLocatesTheFailure) {
  PlainTable table;
  table.LoadData({{"id", "name"}, {"v", "w"}, {"a"}, {"b"}, {"c"}}, std::vector<std::string>{"x.csv"});
  struct Case {
    int row, column;
    std::optional<std::string> message;
    const char* text;
  } cases[] = {
      {0, 0, std::nullopt, "Table x.csv cell [2, A] value 'v' : Validation failed"},
      {0, 1, "bad", "Table x.csv cell [2, B] value 'w' : bad"},
      {1, 1, "short row", "Table x.csv cell [3, B] : short row"},
      {3, -1, "msg", "Table x.csv row 5 : msg"},
      {-1, 4, "header", "Table x.csv : header"},
      {-1, -1, std::nullopt, "Table x.csv : Validation failed"},
  };
  // A value is quoted only if the cell exists: data row 1 is {"a"}, so column 1 gives [3, B]
  // without one. Row -1 drops the column as well, even when it is 4.
  for (const auto& c : cases) EXPECT_EQ(ConfigValidationMessage::Format(table, c.row, c.column, c.message), c.text);
  PlainTable unnamed;
  EXPECT_EQ(ConfigValidationMessage::Format(unnamed), "Table  : Validation failed");
  PlainTable twoSources;
  twoSources.LoadData({}, std::vector<std::string>{"a.csv", "b.csv"});
  EXPECT_EQ(ConfigValidationMessage::Format(twoSources, 0), "Table a.csv, b.csv row 2 : Validation failed");
}

TEST(ConfigValidationMessageTest, ColumnsAreSpreadsheetLetters) {
  struct Case {
    int column;
    const char* letters;
  } cases[] = {{0, "A"}, {1, "B"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
  // The letters have no zero digit: Z (25) is followed by AA (26), and AAA starts at 26 + 26 * 26
  // = 702.
  for (const auto& c : cases) EXPECT_EQ(ConfigValidationMessage::Column(c.column), c.letters) << c.column;
  EXPECT_THROW(ConfigValidationMessage::Column(-1), std::out_of_range);
  EXPECT_EQ(ConfigValidationMessage::Row(0), "2");
  EXPECT_EQ(ConfigValidationMessage::Row(-1), "1");
  std::string builder = "a";
  EXPECT_EQ(&ConfigValidationMessage::Colorify(builder, "b"), &builder);
  EXPECT_EQ(builder, "ab");
  EXPECT_EQ(ConfigTable::CI('C'), 2);
  EXPECT_EQ(ConfigTable::RI(5), 3);
}

}  // namespace
}  // namespace core
