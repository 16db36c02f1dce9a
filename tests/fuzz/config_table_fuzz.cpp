// The configuration tables of the core library: a semicolon-separated text read into a table, validated,
// and every cell read with a typed getter and checked with a validator. A getter refuses a cell with
// ConfigValidationException, or passes on the parser's OverflowError for a number out of range, as the
// table's contract says; anything else escaping is a fault.

#include <iterator>
#include <sstream>
#include <string>
#include <unordered_set>

#include "core/config/config_table.h"
#include "core/config/config_validation_exception.h"
#include "core/config/csv_utils.h"
#include "core/errors.h"
#include "fuzz/fuzz_support.h"

namespace {

enum class Mode { None = 0, Slow = 1, Fast = 2 };
CORE_ENUM_INFO(Mode, true, None, Slow, Fast)

class AnyTable : public core::ConfigTable {
 public:
  AnyTable() { SetHeaderToValidate(std::vector<std::string>{"id"}); }
};

using Validator = bool (*)(const std::string&);
constexpr Validator kValidators[] = {
    core::ConfigTable::ValidateFilename,      core::ConfigTable::ValidateString,
    core::ConfigTable::ValidateID,            core::ConfigTable::ValidateInt,
    core::ConfigTable::ValidatePositiveInt,   core::ConfigTable::ValidateIntOrEmpty,
    core::ConfigTable::ValidateFloat,         core::ConfigTable::ValidatePositiveFloat,
    core::ConfigTable::ValidateFloatOrEmpty,  core::ConfigTable::ValidateDouble,
    core::ConfigTable::ValidateDoubleOrEmpty, core::ConfigTable::ValidateDecimal,
    core::ConfigTable::ValidateBinaryInt,     core::ConfigTable::ValidateBool,
    core::ConfigTable::ValidateRange,         core::ConfigTable::ValidateFloatRange,
    core::ConfigTable::ValidateDate,          core::ConfigTable::ValidateTimeSpan,
    core::ConfigTable::ValidateKeyValueList,  core::ConfigTable::ValidateEnum<Mode>,
    core::ConfigTable::ValidateEnumFromInt<Mode>, core::ConfigTable::ValidateEnumOrEmpty<Mode>,
    [](const std::string& cell) { return core::ConfigTable::ValidateIntArray(cell, ','); },
};

using Getter = void (*)(const AnyTable&, int row, int column);
constexpr Getter kGetters[] = {
    [](const AnyTable& t, int r, int c) { t.GetInt(r, c); },
    [](const AnyTable& t, int r, int c) { t.GetFloat(r, c); },
    [](const AnyTable& t, int r, int c) { t.GetID(r, c); },
    [](const AnyTable& t, int r, int c) { t.GetDate(r, c); },
    [](const AnyTable& t, int r, int c) { t.GetTimeSpan(r, c); },
    [](const AnyTable& t, int r, int c) { t.GetRange(r, c); },
    [](const AnyTable& t, int r, int c) { t.GetFloatRange(r, c); },
    [](const AnyTable& t, int r, int c) { t.GetKeyValueList(r, c); },
    [](const AnyTable& t, int r, int c) { t.GetEnum<Mode>(r, c); },
};

void Read(const AnyTable& table, Getter getter, int row, int column) {
  try {
    getter(table, row, column);
  } catch (const core::ConfigValidationException&) {
  } catch (const core::OverflowError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Sandbox();
  std::istringstream text{std::string(fuzz::AsText(data, size))};
  AnyTable table;
  table.LoadData(core::CsvUtils::LoadTable(text), std::vector<std::string>{"fuzz.csv"});
  try {
    table.Validate();
  } catch (const core::ConfigValidationException&) {
  }
  // Every cell with every getter and validator costs a few thrown exceptions each: each cell is read with
  // one of each instead, chosen by its place and the input's first byte, which the fuzzer varies.
  const std::size_t pick = size > 0 ? data[0] : 0;
  std::unordered_set<std::string> seen;
  for (int row = 0; row < table.RowsCount(); ++row) {
    for (int column = 0; column < table.ColumnsCount(); ++column) {
      if (!table.CheckCell(row, column)) continue;
      const std::size_t place = pick + static_cast<std::size_t>(row) * 7 + static_cast<std::size_t>(column);
      const std::string cell = table.GetString(row, column);
      kValidators[place % std::size(kValidators)](cell);
      core::ConfigTable::ValidateUniqueID(cell, seen);
      Read(table, kGetters[place % std::size(kGetters)], row, column);
      table.CellIsEmpty(row, column);
    }
  }
  table.Process();
  table.DropData();
  return 0;
}
