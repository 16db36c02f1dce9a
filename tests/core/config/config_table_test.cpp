/*
 * Drives ConfigTable through a small derived table. CSV rows go in through LoadData, the first
 * becoming the header; typed getters then parse single cells, and Validate checks the header and
 * the cells. The two paths fail differently: a getter usually throws a ConfigValidationException,
 * while a failed cell check returns false and raises an event that the fixture records. A missing
 * header column throws as well. Row numbers in calls count data rows from zero, whereas messages
 * use spreadsheet coordinates.
 */
#include "core/config/config_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/config/config_validation_message.h"
#include "core/config/csv_utils.h"

namespace core {
namespace {

// Slow and Fast are separate bits, so 3 means both. Of the two enums only this one is registered
// with true, and only its names may be joined with a bar.
enum class Modes { None = 0, Slow = 1, Fast = 2 };
CORE_ENUM_INFO(Modes, true, None, Slow, Fast)
enum class Color { Red, Green };
CORE_ENUM_INFO(Color, false, Red, Green)

using Rows = std::vector<IConfigTable::Row>;
using Failure = std::tuple<int, int, std::string>;

// A table class as a game would write one: it names its columns and checks its cells.
class HeroTable : public ConfigTable {
 public:
  HeroTable() { SetHeaderToValidate(std::vector<std::string>{"id", "count"}); }

  bool Validate() override {
    // The base call checks the header and throws if a column is missing, so the cells below are
    // reached only with a valid header.
    bool ok = ConfigTable::Validate();
    for (int row = 0; row < RowsCount(); ++row) {
      // Validation stands before && ok so that it runs even after an earlier failure; the other
      // way round, only the first bad cell would be reported.
      ok = Validation(row, 0, CONFIG_VALIDATOR(ValidateID)) && ok;
      ok = Validation(row, 1, CONFIG_VALIDATOR(ConfigTable::ValidatePositiveInt)) && ok;
    }
    return ok;
  }

  using ConfigTable::Validation;
  using ConfigTable::ValidationFail;
  using ConfigTable::ValidateHeader;
};

class ConfigTableTest : public ::testing::Test {
 protected:
  ConfigTableTest() {
    table.SubscribeValidationFailed([this](const IConfigTable& source, int row, int column,
                                           const std::optional<std::string>& message) {
      EXPECT_EQ(&source, &table);
      failures.emplace_back(row, column, message.value_or("<none>"));
      formatted.push_back(ConfigValidationMessage::Format(source, row, column, message));
    });
  }

  void LoadFixture() {
    std::ifstream file(GLIMMER_SOURCE_DIR "/tests/core/config/fixtures/x.csv");
    ASSERT_TRUE(file.is_open());
    table.LoadData(CsvUtils::LoadTable(file), std::vector<std::string>{"x.csv"});
  }

  // Runs a getter that is expected to throw and returns its short and full messages. If nothing is
  // thrown, it records a failure and returns empty values, so the caller's comparison still runs.
  template <class F>
  std::pair<std::optional<std::string>, std::string> Failing(F getter) {
    try {
      getter();
    } catch (const ConfigValidationException& e) {
      EXPECT_EQ(std::string(e.what()), e.Message());
      return {e.ShortMessage(), e.Message()};
    }
    ADD_FAILURE() << "expected a ConfigValidationException";
    return {};
  }

  HeroTable table;
  std::vector<Failure> failures;
  std::vector<std::string> formatted;
};

TEST_F(ConfigTableTest, ValidateReportsEachFailingCellThroughTheEvent) {
  LoadFixture();
  EXPECT_FALSE(table.Validate());
  EXPECT_EQ(failures, (std::vector<Failure>{{1, 1, "Can't validate as PositiveInt"}, {2, 1, "Can't validate as PositiveInt"}}));
  EXPECT_EQ(formatted, (std::vector<std::string>{"Table x.csv cell [3, B] value 'x' : Can't validate as PositiveInt",
                                                 "Table x.csv cell [4, B] value '-3' : Can't validate as PositiveInt"}));
}

TEST_F(ConfigTableTest, AShortRowIsOutOfTableRange) {
  LoadFixture();
  EXPECT_FALSE(table.CheckCell(1, 2));
  EXPECT_TRUE(table.CellIsEmpty(1, 2));
  EXPECT_FALSE(table.Validation(1, 2, CONFIG_VALIDATOR(ConfigTable::ValidateFloat)));
  EXPECT_EQ(failures, (std::vector<Failure>{{1, 2, "Out of table range"}}));
  EXPECT_EQ(formatted.back(), "Table x.csv cell [3, C] : Out of table range");
}

TEST_F(ConfigTableTest, TypedGettersReadTheFixture) {
  LoadFixture();
  EXPECT_EQ(table.GetInt(0, 1), 12);
  EXPECT_EQ(table.GetInt(2, 1), -3);
  EXPECT_FLOAT_EQ(table.GetFloat(0, 2), 1.5f);
  EXPECT_FLOAT_EQ(table.GetFloat(2, 2), 0.25f);
  EXPECT_EQ(table.GetID(0, 0), StringID("HERO"));
  EXPECT_EQ(table.GetDate(0, 3), DateTime(1900, 1, 1, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(table.GetDate(2, 3), DateTime(1900, 3, 1));
  EXPECT_EQ(table.GetDate(3, 3), DateTime(1899, 12, 31));
  EXPECT_EQ(table.GetTimeSpan(0, 4), TimeSpan(1, 12, 0, 0));
  EXPECT_EQ(table.GetTimeSpan(2, 4), TimeSpan(0, 6, 0, 0));
  EXPECT_EQ(table.GetTimeSpan(3, 4), TimeSpan(0, 1, 30, 0));
  EXPECT_EQ(table.GetEnum<Modes>(0, 6), Modes::Fast);
  // Slow | Fast is 1 | 2 = 3, which has no enumerator of its own, hence the comparison as a
  // number.
  EXPECT_EQ(static_cast<int>(table.GetEnum<Modes>(2, 6)), 3);
  auto pairs = table.GetKeyValueList(0, 5);
  // A repeated key gathers its values in one list instead of overwriting them.
  EXPECT_EQ(pairs.at("a"), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(pairs.at("b"), (std::vector<std::string>{"2"}));
  EXPECT_TRUE(table.GetKeyValueList(3, 5).empty());
}

TEST_F(ConfigTableTest, GetterFailuresCarryTheShortAndTheFullMessage) {
  LoadFixture();
  auto [shortMessage, message] = Failing([&] { table.GetInt(1, 1); });
  EXPECT_EQ(shortMessage, "Can't parse as Integer : Input string was not in a correct format.");
  EXPECT_EQ(message, "Table x.csv cell [3, B] value 'x' : Can't parse as Integer : Input string was not in a correct format.");
  EXPECT_EQ(Failing([&] { table.GetInt(1, 5); }).second, "Table x.csv cell [3, F] : Out of table range");
  EXPECT_EQ(Failing([&] { table.GetEnum<Modes>(3, 6); }).first, "Can't parse as enum Modes");
  EXPECT_EQ(Failing([&] { table.GetFloat(1, 1); }).first, "Can't parse as Float : Input string was not in a correct format.");
  // Each call names a cell outside the table: a row or column of 9, row -1, row 4 just past the
  // last, or a column missing from the short row 1. They must report the range, not a parse error.
  for (auto getter : std::vector<std::function<void()>>{
           [&] { table.GetID(9, 0); }, [&] { table.GetDate(0, 9); }, [&] { table.GetTimeSpan(-1, 0); },
           [&] { table.GetRange(1, 3); }, [&] { table.GetFloatRange(1, 3); }, [&] { table.GetKeyValueList(1, 9); },
           [&] { table.GetFloat(4, 0); }})
    EXPECT_EQ(Failing(getter).first, "Out of table range");
  EXPECT_THROW(table.GetString(1, 5), std::out_of_range);
  EXPECT_THROW(table.GetString(-1, 0), std::out_of_range);
}

TEST_F(ConfigTableTest, ParseFailuresOfEachGetter) {
  // The first row is the header, so getter row 0 is abc, row 2 the overlong number and row 5 is
  // 1e30.
  table.LoadData({{"h"}, {"abc"}, {"1;2;3"}, {"99999999999"}, {"k"}, {"2147483647"}, {"1e30"}});
  // Searching with rfind from position 0 matches only at the start, so this tests the prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(Failing([&] { table.GetDate(0, 0); }).first.value().rfind("Can't parse as Date : ", 0), 0u);
  // 2147483647 parses as a number of days but lies far past the last date, so the error comes from
  // the date arithmetic.
  EXPECT_EQ(Failing([&] { table.GetDate(4, 0); }).first,
            "Can't parse as Date : The added or subtracted value results in an un-representable DateTime.");
  EXPECT_EQ(Failing([&] { table.GetTimeSpan(0, 0); }).first.value().rfind("Can't parse as TimeSpan : ", 0), 0u);
  EXPECT_EQ(Failing([&] { table.GetTimeSpan(5, 0); }).first,
            "Can't parse as TimeSpan : TimeSpan overflowed because the duration is too long.");
  EXPECT_EQ(Failing([&] { table.GetRange(1, 0); }).first.value().rfind("Can't parse as Range : ", 0), 0u);
  EXPECT_EQ(Failing([&] { table.GetFloatRange(1, 0); }).first.value().rfind("Can't parse as FloatRange : ", 0), 0u);
  EXPECT_EQ(Failing([&] { table.GetKeyValueList(3, 0); }).first.value().rfind("Can't parse as Name=Value, [Name=Value] ... : ", 0), 0u);
  EXPECT_THROW(table.GetInt(2, 0), OverflowError) << "an overflow is not a parse failure of the cell";
}

TEST_F(ConfigTableTest, RangesFromCells) {
  table.LoadData({{"h", "h2"}, {"(3;1)", "0,5"}});
  // The ends are put in order, so (3;1) reads as 1 to 3.
  EXPECT_EQ(table.GetRange(0, 0), Range(1, 3));
  // A comma is a decimal mark here, not a separator: 0,5 is one number used for both ends.
  EXPECT_EQ(table.GetFloatRange(0, 1), FloatRange(0.5f, 0.5f));
}

TEST_F(ConfigTableTest, LoadDataShapes) {
  HeroTable empty;
  empty.LoadData({});
  EXPECT_EQ(empty.Header(), std::vector<std::string>{});
  EXPECT_EQ(empty.RowsCount(), 0);
  EXPECT_EQ(empty.ColumnsCount(), 0);
  EXPECT_TRUE(empty.Rows().empty());
  EXPECT_EQ(empty.ReadableName(), "");

  table.LoadData({{"a", "b"}});
  EXPECT_EQ(table.RowsCount(), 0);
  EXPECT_EQ(table.ColumnsCount(), 2);

  table.LoadData({{"a"}, {"1", "2", "3"}, {"4", "5", "6", "7"}}, std::vector<std::string>{"a.csv", "b.csv"});
  EXPECT_EQ(table.RowsCount(), 2);
  // Header 1 and first row 3 give 3; the longer second row with 4 cells is not counted.
  EXPECT_EQ(table.ColumnsCount(), 3) << "the header or the first data row, whichever is longer";
  EXPECT_EQ(table.ReadableName(), "a.csv, b.csv");
  EXPECT_EQ(table.Rows(), (Rows{{"1", "2", "3"}, {"4", "5", "6", "7"}}));
  EXPECT_EQ(table.ToString(), "1 2 3 \n4 5 6 7 \n");
  EXPECT_EQ(table.Type(), "core::(anonymous namespace)::HeroTable");

  // Dropping releases the header and cells but keeps the row count and file names, so RowsCount
  // alone does not prove that a cell can be read.
  table.DropData();
  EXPECT_EQ(table.Header(), std::nullopt);
  EXPECT_TRUE(table.Rows().empty());
  EXPECT_EQ(table.RowsCount(), 2);
  EXPECT_EQ(table.SourceFiles(), (std::vector<std::string>{"a.csv", "b.csv"}));
  EXPECT_FALSE(table.CheckCell(0, 0));
  EXPECT_THROW(table.GetString(0, 0), std::out_of_range);
}

TEST_F(ConfigTableTest, TheFullMessageIsComputedOnEachRead) {
  table.LoadData({{"h"}, {"v"}}, std::vector<std::string>{"x.csv"});
  // The exception refers to the table instead of copying it, so the table has to outlive it and
  // the text follows the table's present content.
  ConfigValidationException failure(table, 0, 0, "m");
  EXPECT_EQ(failure.Message(), "Table x.csv cell [2, A] value 'v' : m");
  table.DropData();
  EXPECT_EQ(failure.Message(), "Table x.csv cell [2, A] : m");
  EXPECT_EQ(failure.Row(), 0);
  EXPECT_EQ(failure.Column(), 0);
  EXPECT_EQ(&failure.Table(), &table);
}

TEST_F(ConfigTableTest, HeaderCheck) {
  // Header names are lowered before the comparison while expected names are used as given, so
  // expected names must be lower case: ID finds no match even in a header holding ID. Order and
  // extra columns do not matter, but a leading space does.
  struct Case {
    IConfigTable::Row header;
    std::vector<std::string> expected;
    std::optional<std::string> error;
  } cases[] = {
      {{"ID", "Count"}, {"id", "count"}, std::nullopt},
      {{"Count", "Id", "Extra"}, {"id", "count"}, std::nullopt},
      {{" id", "count"}, {"id", "count"}, "Table  : Headers are not valid! Missing value ID!"},
      {{"ID", "count"}, {"ID"}, "Table  : Headers are not valid! Missing value ID!"},
      {{"id"}, {"id", "count"}, "Table  : Headers are not valid! Missing value COUNT!"},
      {{}, {"name"}, "Table  : Headers are not valid! Missing value NAME!"},
  };
  for (const auto& c : cases) {
    table.LoadData({c.header});
    table.SetHeaderToValidate(c.expected);
    try {
      EXPECT_TRUE(table.Validate());
      // The streamed text is evaluated only on failure, so *c.error is not read when there is no
      // error.
      EXPECT_FALSE(c.error.has_value()) << *c.error;
    } catch (const ConfigValidationException& e) {
      EXPECT_EQ(e.Message(), c.error);
      EXPECT_EQ(e.Row(), -1);
      EXPECT_EQ(e.Column(), -1);
    }
  }
  table.SetHeaderToValidate(std::nullopt);
  table.LoadData({{"anything"}});
  EXPECT_TRUE(table.Validate());
}

TEST_F(ConfigTableTest, ValidationFormsAndValidatorNames) {
  table.LoadData({{"h", "h2"}, {"Red", "x"}});
  // The macro takes the name from the validator expression; scope, ampersand, the leading Validate
  // and the template argument are dropped, leaving Enum.
  EXPECT_TRUE(table.Validation(0, 0, CONFIG_VALIDATOR(ConfigTable::ValidateEnum<Color>)));
  EXPECT_FALSE(table.Validation(0, 1, CONFIG_VALIDATOR(&ConfigTable::ValidateEnum<Color>)));
  EXPECT_FALSE(table.Validation(0, 1, CellValidator("CheckSomething", [](const std::string&) { return false; })));
  EXPECT_FALSE(table.Validation(0, 1, CellValidator("ValidateValidateX", [](const std::string&) { return false; })));
  // Coordinate validators get the position, not the text: at 0, 0 the test 0 == 0 + 1 fails.
  EXPECT_FALSE(table.Validation(0, 0, CoordinateValidator("ValidateCorner", [](int r, int c) { return r == c + 1; })));
  EXPECT_FALSE(table.Validation(0, 7, CoordinateValidator("ValidateCorner", [](int, int) { return true; })));
  EXPECT_TRUE(table.Validation(9, 9, [] { return true; }, "unused"));
  EXPECT_FALSE(table.Validation(9, 9, [] { return false; }, "custom"));
  // Returns false, so a check can report and return in one statement; without text the formatter
  // falls back to a general phrase.
  EXPECT_FALSE(table.ValidationFail(-1, -1));
  EXPECT_EQ(failures, (std::vector<Failure>{{0, 1, "Can't validate as Enum"},
                                            {0, 1, "Can't validate as CheckSomething"},
                                            {0, 1, "Can't validate as ValidateX"},
                                            {0, 0, "Can't validate as Corner"},
                                            {0, 7, "Out of table range"},
                                            {9, 9, "custom"},
                                            {-1, -1, "<none>"}}));
  EXPECT_EQ(formatted.back(), "Table  : Validation failed");
}

using Validator = bool (*)(const std::string&);

TEST(ConfigTableValidatorsTest, PassAndFailEdges) {
  // Each row pairs values that satisfy a rule with near misses. 2147483648 is one above the int
  // limit, and the largest Decimal that passes is 2 to the 96th minus 1, so adding one fails. A
  // comma is a decimal mark for Float but groups thousands for Decimal. IntOrEmpty accepts blanks,
  // whereas EnumOrEmpty needs a truly empty string. EnumFromInt takes numbers that name no
  // enumerator, such as 3 for Color.
  struct Case {
    const char* name;
    Validator validator;
    std::vector<std::string> pass;
    std::vector<std::string> fail;
  } cases[] = {
      {"Filename", ConfigTable::ValidateFilename, {"level_1.txt", "my file-2,b.CSV"}, {"a.json", "a/b.txt", ".txt", "a.t1t"}},
      {"String", ConfigTable::ValidateString, {" ", "x"}, {""}},
      {"ID", ConfigTable::ValidateID, {"hero_1", "A-b"}, {"", "a b", "a.b", "\xC3\xA9"}},
      {"Int", ConfigTable::ValidateInt, {"0", " -5 ", "+7"}, {"", "1.5", "x", "2147483648"}},
      {"PositiveInt", ConfigTable::ValidatePositiveInt, {"0", "12"}, {"-1", "a"}},
      {"IntOrEmpty", ConfigTable::ValidateIntOrEmpty, {"", "  ", "3"}, {"x"}},
      {"Float", ConfigTable::ValidateFloat, {"2.5", "2,5", "-1e3"}, {"", "abc", "1.2.3"}},
      {"PositiveFloat", ConfigTable::ValidatePositiveFloat, {"0.1", "3"}, {"0", "-0.5", "x"}},
      {"FloatOrEmpty", ConfigTable::ValidateFloatOrEmpty, {"", "   ", "2.5"}, {"abc"}},
      {"Double", ConfigTable::ValidateDouble, {"1e300", "0,001"}, {"1e400", "z"}},
      {"DoubleOrEmpty", ConfigTable::ValidateDoubleOrEmpty, {" ", "4"}, {"four"}},
      {"Decimal", ConfigTable::ValidateDecimal, {"1,000.50", "-3", "7-", " 0.5 ", "79228162514264337593543950335"},
       {"", "1.2.3", "--1", "1e5", ".", "79228162514264337593543950336", ",5"}},
      {"BinaryInt", ConfigTable::ValidateBinaryInt, {"0", " 1"}, {"2", "-1", "true"}},
      {"Bool", ConfigTable::ValidateBool, {"true", " FALSE ", "True"}, {"1", "yes", ""}},
      {"Range", ConfigTable::ValidateRange, {"(3;1)", "1-5", "7"}, {"-5", "1;2;3", "x"}},
      {"FloatRange", ConfigTable::ValidateFloatRange, {"(0.5;0.25)", "0,5"}, {"-5", "a;b"}},
      {"Date", ConfigTable::ValidateDate, {"1", "61"}, {"0", "-1", "x"}},
      {"TimeSpan", ConfigTable::ValidateTimeSpan, {"1.5", "0,25", "01:30:00", "2.03:04:05"}, {"x", "25:00", ""}},
      {"KeyValueList", ConfigTable::ValidateKeyValueList, {"", "a=1, b=2", "a=", " key_1 =x=y", "a=1,,b=2"},
       {"a", "a=1,b", "a b=1", "=1"}},
      {"Enum", ConfigTable::ValidateEnum<Color>, {"Red", "Green"}, {"red", "Blue", "0", "Red|Green"}},
      {"EnumFlags", ConfigTable::ValidateEnum<Modes>, {"Slow|Fast", "Slow | Fast", "None"}, {"Slow|Rain", "1|2"}},
      {"EnumFromInt", ConfigTable::ValidateEnumFromInt<Color>, {"3", "Green", " 7 "}, {"Blue", "1.5"}},
      {"EnumFromIntFlags", ConfigTable::ValidateEnumFromInt<Modes>, {"3", "Slow|Fast"}, {"1|2", "Slow|2"}},
      {"EnumOrEmpty", ConfigTable::ValidateEnumOrEmpty<Color>, {"", "Red"}, {" ", "Red|Green", "red"}},
  };
  for (const auto& c : cases) {
    for (const auto& value : c.pass) EXPECT_TRUE(c.validator(value)) << c.name << " should pass '" << value << "'";
    for (const auto& value : c.fail) EXPECT_FALSE(c.validator(value)) << c.name << " should fail '" << value << "'";
  }
}

TEST(ConfigTableValidatorsTest, ValidatorsWithArguments) {
  EXPECT_TRUE(ConfigTable::ValidateIntArray("x,5", ','));
  EXPECT_FALSE(ConfigTable::ValidateIntArray("x,y", ','));
  EXPECT_TRUE(ConfigTable::ValidateIntArray("1;2", ';'));
  EXPECT_FALSE(ConfigTable::ValidateIntArray("", ','));
  std::unordered_set<std::string> seen;
  EXPECT_TRUE(ConfigTable::ValidateUniqueID("Hero", seen));
  // IDs are compared and stored in lower case, so hero repeats Hero.
  EXPECT_FALSE(ConfigTable::ValidateUniqueID("hero", seen));
  EXPECT_FALSE(ConfigTable::ValidateUniqueID("bad id", seen));
  EXPECT_EQ(seen, (std::unordered_set<std::string>{"hero"}));
}

TEST(ConfigTableEnumStringsTest, SplitsOnlyFlagsWithABar) {
  EXPECT_EQ(ConfigTable::EnumStrings<Modes>("Slow| Fast"), (std::vector<std::string>{"Slow", "Fast"}));
  // The bar is the only separator, and spaces around the names are trimmed, so without a bar the
  // text stays whole.
  EXPECT_EQ(ConfigTable::EnumStrings<Modes>("Slow Fast"), (std::vector<std::string>{"Slow Fast"}));
  EXPECT_EQ(ConfigTable::EnumStrings<Color>("Red|Green"), (std::vector<std::string>{"Red|Green"}));
}

}  // namespace
}  // namespace core
