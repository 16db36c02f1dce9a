/*
 * Turns a table position and an optional message into one line of text. A negative index leaves
 * its part of the position out, and the cell's value is added only when the table confirms that
 * the cell exists.
 */
#include "core/config/config_validation_message.h"

#include <stdexcept>

#include "core/config/config_table.h"

namespace core {

std::string ConfigValidationMessage::Format(const IConfigTable& table, int row, int column,
                                            const std::optional<std::string>& message) {
  std::string text = "Table " + table.ReadableName();
  if (row >= 0 && column >= 0) {
    text += " cell [" + Row(row) + ", " + Column(column) + "]";
  } else if (row >= 0) {
    text += " row " + Row(row);
  }
  if (table.CheckCell(row, column)) text += " value '" + table.GetString(row, column) + "'";
  text += " : " + message.value_or("Validation failed");
  return text;
}

// Widened first so that adding 2 cannot overflow an int.
std::string ConfigValidationMessage::Row(int row) { return std::to_string(static_cast<long long>(row) + 2); }

std::string ConfigValidationMessage::Column(int column) {
  if (column < 0) throw std::out_of_range("column must not be negative");
  // Bijective base 26: after Z comes AA.
  std::string letters;
  long long n = static_cast<long long>(column) + 1;
  while (n > 0) {
    // Stepping down first maps A to Z onto 0 to 25. Column 27 starts as 28: 27 % 26 gives B, 27 /
    // 26 leaves 1, which gives A, hence AB.
    --n;
    letters.insert(letters.begin(), Alphabet[static_cast<std::size_t>(n % 26)]);
    n /= 26;
  }
  return letters;
}

std::string& ConfigValidationMessage::Colorify(std::string& builder, std::string_view text) {
  builder += text;
  return builder;
}

}  // namespace core
