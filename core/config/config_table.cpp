/*
 * Holds a table of text cells, converts cells to typed values and checks them. LoadData splits off
 * the first row as the header, so row 0 means the first data row from then on. The converting Get
 * methods go through RequireCell or ReadCell and throw ConfigValidationException for a bad cell.
 * Validation and ValidationFail instead raise ValidationFailed and return false, so a check can
 * carry on and gather several failures. The Validate functions that take text are plain predicates
 * without table state. After DropData there are no cells to read until the next LoadData.
 */
#include "core/config/config_table.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "core/errors.h"
#include "core/parse.h"
#include "core/string_extensions.h"
#include "core/utils.h"
#include "engine/type_name.h"

namespace core {
namespace {

constexpr const char* kOutOfRange = "Out of table range";

std::string MessageOf(const std::exception& e) { return e.what(); }

// The number itself is dropped; any status other than Ok counts as not an integer.
bool IsIntText(std::string_view value) {
  int number = 0;
  return ParseInteger(value, number) == NumberParseStatus::Ok;
}

bool IsIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A decimal fixed-point number: optional leading or trailing sign, digits with ',' group separators, an
// optional '.' and fraction, surrounded by white space, within the 96-bit decimal range.
bool IsDecimalText(std::string_view text) {
  text = TrimNumberWhiteSpace(text);
  bool signSeen = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    signSeen = true;
    text.remove_prefix(1);
  }
  if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
    // One sign at most, so "+5-" is refused while "5-" passes.
    if (signSeen) return false;
    text.remove_suffix(1);
  }
  std::string integerDigits;
  std::size_t i = 0;
  bool anyDigit = false;
  // A comma counts as a group separator only after a digit and its spacing is not checked: "1,234"
  // and "1,2" pass, ",5" does not.
  for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == ',' && anyDigit)); ++i) {
    if (text[i] != ',') {
      integerDigits += text[i];
      anyDigit = true;
    }
  }
  if (i < text.size() && text[i] == '.') {
    // Digits on either side of the point are enough, so both "5." and ".5" pass.
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) anyDigit = true;
  }
  if (i != text.size() || !anyDigit) return false;
  // Leading zeros would spoil the length comparison below. For all zeros or no digits the search
  // gives npos, which min cuts to the size, so everything is erased.
  integerDigits.erase(0, std::min(integerDigits.find_first_not_of('0'), integerDigits.size()));
  static constexpr std::string_view kMax = "79228162514264337593543950335";
  // Fewer digits than the maximum always fit; with equal length, comparing as text gives the same
  // order as comparing as numbers. Fraction digits play no part.
  return integerDigits.size() < kMax.size() || (integerDigits.size() == kMax.size() && integerDigits <= kMax);
}

}  // namespace

std::string ConfigTable::ToString() const {
  std::string text;
  if (!_table) return text;
  for (const auto& row : *_table) {
    for (const auto& cell : row) text += cell + " ";
    text += "\n";
  }
  return text;
}

std::string ConfigTable::Type() const { return engine::TypeName(typeid(*this)); }

std::string ConfigTable::ReadableName() const { return Join(_sourceFiles, ", "); }

std::vector<IConfigTable::Row> ConfigTable::Rows() const { return _table ? *_table : std::vector<Row>{}; }

void ConfigTable::SubscribeValidationFailed(ValidationFailedHandler handler) { ValidationFailed += std::move(handler); }

void ConfigTable::UnsubscribeValidationFailed(const ValidationFailedHandler& handler) { ValidationFailed -= handler; }

void ConfigTable::LoadData(const std::vector<Row>& stringTable,
                           const std::optional<std::vector<std::string>>& sourceFiles) {
  _header = stringTable.empty() ? Row{} : stringTable.front();
  // The size test keeps begin() + 1 from being formed on an empty table. Three input rows give a
  // header and RowsCount_ 2.
  _table = stringTable.size() < 2 ? std::vector<Row>{} : std::vector<Row>(stringTable.begin() + 1, stringTable.end());
  _sourceFiles = sourceFiles.value_or(std::vector<std::string>{});
  RowsCount_ = static_cast<int>(_table->size());
  ColumnsCount_ = static_cast<int>(_header->size());
  // The width is the larger of the header and the first data row. Later rows are not looked at, so
  // CheckCell tests a column against its own row instead.
  if (!_table->empty()) ColumnsCount_ = std::max(ColumnsCount_, static_cast<int>(_table->front().size()));
}

void ConfigTable::LoadData(const std::vector<Row>& stringTable) { LoadData(stringTable, std::nullopt); }

// A bad header leaves as an exception from ValidateHeader, so a normal return is true.
bool ConfigTable::Validate() {
  ValidateHeader();
  return true;
}

// The counts and the source file names keep their values, so ReadableName still works afterwards.
void ConfigTable::DropData() {
  _table.reset();
  _header.reset();
}

bool ConfigTable::CheckCell(int row, int column) const {
  // Negative indexes are refused before the cast to size_t, which would turn them into huge
  // values.
  return row >= 0 && column >= 0 && _table && row < static_cast<int>(_table->size()) &&
         column < static_cast<int>((*_table)[static_cast<std::size_t>(row)].size());
}

// A cell outside the table counts as empty, and testing that first keeps GetString from throwing.
bool ConfigTable::CellIsEmpty(int row, int column) const {
  return !CheckCell(row, column) || StringExtensions::IsBlank(GetString(row, column));
}

std::string ConfigTable::GetString(int row, int column) const {
  // This covers dropped data and negative indexes; at() throws the same exception type for indexes
  // that are too large.
  if (!_table || row < 0 || column < 0) throw std::out_of_range("Index was outside the bounds of the array.");
  return _table->at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

// This must not return: ReadCell has no value to give after calling it.
void ConfigTable::Fail(int row, int column, std::string message) const {
  throw ConfigValidationException(*this, row, column, std::move(message));
}

void ConfigTable::RequireCell(int row, int column) const {
  if (!CheckCell(row, column)) Fail(row, column, kOutOfRange);
}

// Runs a conversion and turns an exception of type Failure into a ConfigValidationException for
// the cell; other exception types pass through unchanged. The choice of Failure therefore decides
// which errors carry the cell's position.
template <class Failure, class Convert>
auto ConfigTable::ReadCell(int row, int column, std::string_view what, Convert convert) const
    -> decltype(convert(std::string())) {
  // This stands outside the try, so a cell outside the table keeps its own message instead of
  // being reported as a parse failure.
  RequireCell(row, column);
  try {
    return convert(GetString(row, column));
  } catch (const Failure& e) {
    Fail(row, column, "Can't parse as " + std::string(what) + " : " + MessageOf(e));
  }
}

int ConfigTable::GetInt(int row, int column) const {
  return ReadCell<FormatError>(row, column, "Integer", [](const std::string& cell) { return Parse::ToInt(cell); });
}

float ConfigTable::GetFloat(int row, int column) const {
  return ReadCell<FormatError>(row, column, "Float", [](const std::string& cell) { return Parse::ToFloat(cell); });
}

StringID ConfigTable::GetID(int row, int column) const {
  RequireCell(row, column);
  return StringID(GetString(row, column));
}

DateTime ConfigTable::GetDate(int row, int column) const {
  // Catching std::exception also covers errors from the date arithmetic, not just from reading the
  // number.
  return ReadCell<std::exception>(row, column, "Date", [](const std::string& cell) {
    std::int64_t n = Parse::ToInt(cell);
    // The cell holds a spreadsheet day number, where 2 is 1900-01-01; 45292 therefore gives
    // 2024-01-01.
    return DateTime(1900, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddDays(n - 2);
  });
}

TimeSpan ConfigTable::GetTimeSpan(int row, int column) const {
  // A cell that reads as a number is a count of days, so "12" means twelve days. Other text goes
  // to TimeSpan::Parse, whose error is then the one reported.
  return ReadCell<std::exception>(row, column, "TimeSpan", [](const std::string& text) {
    std::optional<float> days;
    try {
      days = Parse::ToFloat(text);
    } catch (const FormatError&) {
    } catch (const OverflowError&) {
    }
    if (!days) return TimeSpan::Parse(text);
    // The breakdown is done in single precision, truncating at each step.
    float a = *days;
    // Converting NaN, infinity or a value beyond int's range to int is undefined, so these are
    // refused before the casts.
    if (!std::isfinite(a) || std::fabs(a) >= 2147483648.0f)
      throw OverflowError("TimeSpan overflowed because the duration is too long.");
    int wholeDays = static_cast<int>(a);
    // Each step scales the remaining fraction to the next unit: 2.53125 leaves 12.75 hours, then
    // 45 minutes, giving 2 days 12:45:00. Casts cut toward zero, so the parts of a negative value
    // are all negative or zero.
    float b = (a - static_cast<float>(wholeDays)) * 24.0f;
    int hours = static_cast<int>(b);
    float c = (b - static_cast<float>(hours)) * 60.0f;
    int minutes = static_cast<int>(c);
    int seconds = static_cast<int>((c - static_cast<float>(minutes)) * 60.0f);
    return TimeSpan(wholeDays, hours, minutes, seconds);
  });
}

Range ConfigTable::GetRange(int row, int column) const {
  return ReadCell<FormatError>(row, column, "Range", [](const std::string& cell) { return Range::Parse(cell); });
}

FloatRange ConfigTable::GetFloatRange(int row, int column) const {
  return ReadCell<FormatError>(row, column, "FloatRange",
                               [](const std::string& cell) { return FloatRange::Parse(cell); });
}

MultiValueDictionary<std::string, std::string> ConfigTable::GetKeyValueList(int row, int column) const {
  return ReadCell<std::exception>(row, column, "Name=Value, [Name=Value] ...", [](const std::string& cell) {
    MultiValueDictionary<std::string, std::string> list;
    for (const auto& entry : Split(cell, ',', true)) {
      auto parts = Split(entry, '=');
      if (parts.size() < 2) throw FormatError("The entry '" + entry + "' has no '='");
      // Names are lowered, so lookups must use lower case; values keep their case. "Speed = Fast"
      // is stored as "speed" with "Fast".
      list.Add(ToLowerInvariant(TrimWhiteSpace(parts[0])), std::string(TrimWhiteSpace(parts[1])));
    }
    return list;
  });
}

void ConfigTable::ValidateHeader() {
  const auto& expected = HeaderToValidate();
  if (!expected) return;
  // Only the table's cells are lowered, so HeaderToValidate must give its names in lower case.
  // Column order and extra columns do not matter, and a missing header fails at the first expected
  // name.
  std::vector<std::string> lowered;
  if (_header)
    for (const auto& cell : *_header) lowered.push_back(ToLowerInvariant(cell));
  for (const auto& name : *expected)
    if (std::find(lowered.begin(), lowered.end(), name) == lowered.end())
      Fail(-1, -1, "Headers are not valid! Missing value " + ToUpperInvariant(name) + "!");
}

// Makes the message from the validator's name: "ValidateInt" gives "Can't validate as Int".
std::string ConfigTable::FailureText(const std::string& validatorName) {
  return "Can't validate as " + StringExtensions::TrimStart(validatorName, "Validate", StringComparison::Ordinal);
}

// The fixed false lets callers report and return in one statement.
bool ConfigTable::Report(int row, int column, const std::optional<std::string>& message) {
  DispatchOnValidationFailedEvent(*this, row, column, message);
  return false;
}

bool ConfigTable::Validation(int row, int column, const CellValidator& validator) {
  // Checking the bounds first turns a missing cell into a report; GetString would throw.
  if (!CheckCell(row, column)) return Report(row, column, kOutOfRange);
  if (validator.Check()(GetString(row, column))) return true;
  return Report(row, column, FailureText(validator.Name()));
}

// This form hands over the position rather than the text, so a check can also look at other cells.
bool ConfigTable::Validation(int row, int column, const CoordinateValidator& validator) {
  if (!CheckCell(row, column)) return Report(row, column, kOutOfRange);
  if (validator.Check()(row, column)) return true;
  return Report(row, column, FailureText(validator.Name()));
}

// No bounds are checked here, so the validator must do that itself if it reads a cell.
bool ConfigTable::Validation(int row, int column, const std::function<bool()>& validator,
                             const std::optional<std::string>& message) {
  if (validator()) return true;
  return Report(row, column, message);
}

bool ConfigTable::ValidationFail(int row, int column, const std::optional<std::string>& message) {
  return Report(row, column, message);
}

void ConfigTable::DispatchOnValidationFailedEvent(const IConfigTable& /*table*/, int row, int column,
                                                  const std::optional<std::string>& message) {
  // The event carries this object; the table argument is ignored.
  ValidationFailed.Raise(*this, row, column, message);
}

bool ConfigTable::ValidateFilename(const std::string& value) {
  // The name may hold word characters, commas, white space and hyphens, then one dot and exactly
  // three letters: "items.csv" passes, "data.json" and "a.b.csv" do not. Being static, the pattern
  // is compiled once.
  static const std::regex pattern(R"(^[\w,\s-]+\.[A-Za-z]{3}$)");
  return std::regex_match(value, pattern);
}

bool ConfigTable::ValidateString(const std::string& value) { return !value.empty(); }

bool ConfigTable::ValidateID(const std::string& value) {
  // The explicit empty test is needed because all_of is true for an empty range.
  return !value.empty() && std::all_of(value.begin(), value.end(), IsIdChar);
}

bool ConfigTable::ValidateUniqueID(const std::string& value, std::unordered_set<std::string>& seen) {
  // A malformed id never enters the set. Ids are compared in lower case, so "Sword" after "sword"
  // is a duplicate. The caller owns the set and must keep it for the whole run of cells that
  // should differ.
  return ValidateID(value) && seen.insert(ToLowerInvariant(value)).second;
}

bool ConfigTable::ValidateInt(const std::string& value) { return IsIntText(value); }

bool ConfigTable::ValidatePositiveInt(const std::string& value) {
  int number = 0;
  // Zero passes here, whereas ValidatePositiveFloat refuses it.
  return ParseInteger(value, number) == NumberParseStatus::Ok && number >= 0;
}

bool ConfigTable::ValidateIntOrEmpty(const std::string& value) {
  return StringExtensions::IsBlank(value) || ValidateInt(value);
}

bool ConfigTable::ValidateFloat(const std::string& value) {
  return Utils::Try([&] { Parse::ToFloat(value); });
}

bool ConfigTable::ValidatePositiveFloat(const std::string& value) {
  // The first test guards the second parse, which would otherwise throw on bad text.
  return ValidateFloat(value) && Parse::ToFloat(value) > 0;
}

bool ConfigTable::ValidateFloatOrEmpty(const std::string& value) {
  return StringExtensions::IsBlank(value) || ValidateFloat(value);
}

bool ConfigTable::ValidateDouble(const std::string& value) {
  return Utils::Try([&] { Parse::ToDouble(value); });
}

bool ConfigTable::ValidateDoubleOrEmpty(const std::string& value) {
  return StringExtensions::IsBlank(value) || ValidateDouble(value);
}

bool ConfigTable::ValidateDecimal(const std::string& value) { return IsDecimalText(value); }

bool ConfigTable::ValidateBinaryInt(const std::string& value) {
  int number = 0;
  return ParseInteger(value, number) == NumberParseStatus::Ok && (number == 0 || number == 1);
}

bool ConfigTable::ValidateBool(const std::string& value) {
  // Outer white space and case do not matter, so " TRUE " passes; "1" does not.
  std::string_view trimmed = TrimWhiteSpace(value);
  return EqualsIgnoreCaseAscii(trimmed, "true") || EqualsIgnoreCaseAscii(trimmed, "false");
}

bool ConfigTable::ValidateRange(const std::string& value) {
  return Utils::Try([&] { Range::Parse(value); });
}

bool ConfigTable::ValidateFloatRange(const std::string& value) {
  return Utils::Try([&] { FloatRange::Parse(value); });
}

bool ConfigTable::ValidateIntArray(const std::string& value, char separator) {
  auto parts = Split(value, separator);
  return std::any_of(parts.begin(), parts.end(), [](const std::string& part) { return IsIntText(part); });
}

bool ConfigTable::ValidateDate(const std::string& value) {
  int number = 0;
  // The cell must be a whole day number, the form GetDate reads, from 1 upward.
  return ParseInteger(value, number) == NumberParseStatus::Ok && number > 0;
}

bool ConfigTable::ValidateTimeSpan(const std::string& value) {
  // These are the two forms GetTimeSpan reads, a number of days or a time span text.
  return Utils::Try([&] { Parse::ToFloat(value); }) || TimeSpan::TryParse(value).has_value();
}

bool ConfigTable::ValidateKeyValueList(const std::string& value) {
  for (const auto& entry : Split(value, ',', true)) {
    std::size_t eq = entry.find('=');
    if (eq == std::string::npos) return false;
    // Only the trimmed name must be a valid id; the value is not examined, so "a=" passes.
    if (!ValidateID(std::string(TrimWhiteSpace(std::string_view(entry).substr(0, eq))))) return false;
  }
  return true;
}

}  // namespace core
