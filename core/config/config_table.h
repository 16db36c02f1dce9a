#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/config/config_validation_exception.h"
#include "core/date_time.h"
#include "core/enum_info.h"
#include "core/float_range.h"
#include "core/multi_value_dictionary.h"
#include "core/number_text.h"
#include "core/range.h"
#include "core/string_id.h"
#include "core/text.h"
#include "core/time_span.h"
#include "engine/event.h"

namespace core {

// A typed configuration table read from a text table (rows of cells). Coordinates are 0-based indexes into
// the data rows (the header not counted) and into a row's cells.
class IConfigTable {
 public:
  using Row = std::vector<std::string>;
  using ValidationFailedHandler =
      engine::Delegate<void(const IConfigTable&, int, int, const std::optional<std::string>&)>;

  virtual ~IConfigTable() = default;

  virtual std::string Type() const = 0;
  virtual std::string ReadableName() const = 0;
  virtual std::vector<Row> Rows() const = 0;
  virtual const std::optional<Row>& Header() const = 0;
  virtual const std::vector<std::string>& SourceFiles() const = 0;
  virtual void SubscribeValidationFailed(ValidationFailedHandler handler) = 0;
  virtual void UnsubscribeValidationFailed(const ValidationFailedHandler& handler) = 0;
  virtual void LoadData(const std::vector<Row>& stringTable,
                        const std::optional<std::vector<std::string>>& sourceFiles) = 0;
  virtual void LoadData(const std::vector<Row>& stringTable) = 0;
  virtual bool Validate() = 0;
  virtual void Process() = 0;
  virtual void DropData() = 0;
  virtual int GetInt(int row, int column) const = 0;
  virtual float GetFloat(int row, int column) const = 0;
  virtual std::string GetString(int row, int column) const = 0;
  virtual bool CheckCell(int row, int column) const = 0;
};

// A validator of a cell's text with the name that failures report. A name is given as its operation name,
// e.g. "ValidatePositiveInt"; qualification, template arguments and a leading '&' are ignored.
template <class Signature>
class NamedValidator {
 public:
  NamedValidator(std::string_view name, std::function<Signature> check);
  const std::string& Name() const { return name_; }
  const std::function<Signature>& Check() const { return check_; }

 private:
  std::string name_;
  std::function<Signature> check_;
};
using CellValidator = NamedValidator<bool(const std::string&)>;
using CoordinateValidator = NamedValidator<bool(int row, int column)>;

// A validator named by its own expression: CONFIG_VALIDATOR(ConfigTable::ValidatePositiveInt).
#define CONFIG_VALIDATOR(fn) ::core::CellValidator(#fn, fn)

// The base of typed configuration tables. A table class sets HeaderToValidate, extends Validate with its
// cell checks (each failure raised through ValidationFailed) and reads typed values in Process.
class ConfigTable : public IConfigTable {
 public:
  ConfigTable() = default;

  std::string ToString() const;
  std::string Type() const override;
  std::string ReadableName() const override;
  std::vector<Row> Rows() const override;
  const std::optional<Row>& Header() const override { return _header; }
  const std::vector<std::string>& SourceFiles() const override { return _sourceFiles; }
  void SubscribeValidationFailed(ValidationFailedHandler handler) override;
  void UnsubscribeValidationFailed(const ValidationFailedHandler& handler) override;
  void LoadData(const std::vector<Row>& stringTable,
                const std::optional<std::vector<std::string>>& sourceFiles) override;
  void LoadData(const std::vector<Row>& stringTable) override;
  // Checks the header and returns true; subclasses add their cell checks.
  bool Validate() override;
  void Process() override {}
  // Releases the text; the counts and source names stay.
  void DropData() override;

  // Typed getters: ConfigValidationException for a cell outside the table ("Out of table range") or one that
  // does not convert ("Can't parse as ... : ...").
  int GetInt(int row, int column) const override;
  float GetFloat(int row, int column) const override;
  // The cell unchecked: std::out_of_range outside the table.
  std::string GetString(int row, int column) const override;
  bool CheckCell(int row, int column) const override;
  StringID GetID(int row, int column) const;
  // 1900-01-01 UTC plus (n - 2) days.
  DateTime GetDate(int row, int column) const;
  // A float number of days broken into days, hours, minutes and seconds, or "[-][d.]hh:mm[:ss[.f]]".
  TimeSpan GetTimeSpan(int row, int column) const;
  Range GetRange(int row, int column) const;
  FloatRange GetFloatRange(int row, int column) const;
  // "Key=Value, Key=Value": keys trimmed and lower-cased, a repeated key collects several values.
  MultiValueDictionary<std::string, std::string> GetKeyValueList(int row, int column) const;
  // The bitwise or of the parts EnumStrings gives, each an exact member name or a decimal number.
  template <ReflectedEnum T>
  T GetEnum(int row, int column) const;

  // True when CheckCell fails or the cell is blank.
  bool CellIsEmpty(int row, int column) const;

  virtual const std::optional<std::vector<std::string>>& HeaderToValidate() const { return headerToValidate_; }
  virtual void SetHeaderToValidate(std::optional<std::vector<std::string>> header) {
    headerToValidate_ = std::move(header);
  }

  int RowsCount() const { return RowsCount_; }
  int ColumnsCount() const { return ColumnsCount_; }

  // A shown line number and a single column letter back to indexes.
  static int RI(int row) { return row - 2; }
  static int CI(char letter) { return letter - 'A'; }

  // For a flags enumeration and a text holding '|': the parts between '|' and ' '; otherwise the text alone.
  template <ReflectedEnum T>
  static std::vector<std::string> EnumStrings(const std::string& text);

  // The validators, each taking the cell text.
  static bool ValidateFilename(const std::string& value);
  static bool ValidateString(const std::string& value);
  static bool ValidateID(const std::string& value);
  static bool ValidateUniqueID(const std::string& value, std::unordered_set<std::string>& seen);
  static bool ValidateInt(const std::string& value);
  static bool ValidatePositiveInt(const std::string& value);
  static bool ValidateIntOrEmpty(const std::string& value);
  static bool ValidateFloat(const std::string& value);
  static bool ValidatePositiveFloat(const std::string& value);
  static bool ValidateFloatOrEmpty(const std::string& value);
  static bool ValidateDouble(const std::string& value);
  static bool ValidateDoubleOrEmpty(const std::string& value);
  static bool ValidateDecimal(const std::string& value);
  static bool ValidateBinaryInt(const std::string& value);
  static bool ValidateBool(const std::string& value);
  template <ReflectedEnum T>
  static bool ValidateEnum(const std::string& value);
  template <ReflectedEnum T>
  static bool ValidateEnumFromInt(const std::string& value);
  template <ReflectedEnum T>
  static bool ValidateEnumOrEmpty(const std::string& value);
  static bool ValidateRange(const std::string& value);
  static bool ValidateFloatRange(const std::string& value);
  static bool ValidateIntArray(const std::string& value, char separator);
  static bool ValidateDate(const std::string& value);
  static bool ValidateTimeSpan(const std::string& value);
  static bool ValidateKeyValueList(const std::string& value);

 protected:
  // Throws ConfigValidationException "Headers are not valid! Missing value NAME!" for the first expected
  // name the lower-cased header lacks.
  void ValidateHeader();

  // Each reports a failure through ValidationFailed and returns false. The first two report "Out of table
  // range" for a cell outside the table and "Can't validate as <Name>" for a failing validator.
  bool Validation(int row, int column, const CellValidator& validator);
  bool Validation(int row, int column, const CoordinateValidator& validator);
  bool Validation(int row, int column, const std::function<bool()>& validator,
                  const std::optional<std::string>& message);
  bool ValidationFail(int row, int column, const std::optional<std::string>& message = std::nullopt);
  // The table passed to the subscribers is always this one.
  void DispatchOnValidationFailedEvent(const IConfigTable& table, int row, int column,
                                       const std::optional<std::string>& message = std::nullopt);

 private:
  [[noreturn]] void Fail(int row, int column, std::string message) const;
  void RequireCell(int row, int column) const;
  // The cell converted; "Out of table range" outside the table, "Can't parse as <what> : <reason>" for a
  // Failure thrown by the conversion (other failures pass on).
  template <class Failure, class Convert>
  auto ReadCell(int row, int column, std::string_view what, Convert convert) const -> decltype(convert(std::string()));
  bool Report(int row, int column, const std::optional<std::string>& message);
  static std::string FailureText(const std::string& validatorName);
  template <ReflectedEnum T>
  static bool IsMemberName(std::string_view part) {
    return EnumMetaOf<T>().FindName(part, false).has_value();
  }

  std::optional<std::vector<Row>> _table;
  std::optional<Row> _header;
  std::vector<std::string> _sourceFiles;
  std::optional<std::vector<std::string>> headerToValidate_;
  int RowsCount_ = 0;
  int ColumnsCount_ = 0;
  engine::Event<const IConfigTable&, int, int, const std::optional<std::string>&> ValidationFailed;
};

template <class Signature>
NamedValidator<Signature>::NamedValidator(std::string_view name, std::function<Signature> check)
    : check_(std::move(check)) {
  while (!name.empty() && (name.front() == '&' || name.front() == ' ')) name.remove_prefix(1);
  name_ = std::string(engine::SimpleTypeName(name));
}

template <ReflectedEnum T>
std::vector<std::string> ConfigTable::EnumStrings(const std::string& text) {
  if (EnumIsFlags<T>() && text.find('|') != std::string::npos) return SplitAny(text, "| ", true);
  return {text};
}

template <ReflectedEnum T>
T ConfigTable::GetEnum(int row, int column) const {
  RequireCell(row, column);
  using U = std::underlying_type_t<T>;
  U bits = 0;
  for (const auto& part : EnumStrings<T>(GetString(row, column))) {
    std::optional<T> value = EnumMetaOf<T>().FindName(part, false);
    U number{};
    if (!value && ParseInteger(TrimWhiteSpace(part), number) == NumberParseStatus::Ok) value = static_cast<T>(number);
    if (!value) Fail(row, column, "Can't parse as enum " + std::string(EnumMetaOf<T>().Name()));
    bits = static_cast<U>(bits | static_cast<U>(*value));
  }
  return static_cast<T>(bits);
}

template <ReflectedEnum T>
bool ConfigTable::ValidateEnum(const std::string& value) {
  for (const auto& part : EnumStrings<T>(value))
    if (!IsMemberName<T>(part)) return false;
  return true;
}

template <ReflectedEnum T>
bool ConfigTable::ValidateEnumFromInt(const std::string& value) {
  bool wholeIsInt = ValidateInt(value);
  for (const auto& part : EnumStrings<T>(value))
    if (!wholeIsInt && !IsMemberName<T>(part)) return false;
  return true;
}

template <ReflectedEnum T>
bool ConfigTable::ValidateEnumOrEmpty(const std::string& value) {
  return value.empty() || IsMemberName<T>(value);
}

}  // namespace core
