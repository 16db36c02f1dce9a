#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

class IConfigTable;

// Locates a failure in spreadsheet terms: a data row r is shown as line r + 2 (the header is line 1) and a
// column as letters.
class ConfigValidationMessage {
 public:
  ConfigValidationMessage() = delete;

  static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

  // "Table <name>[ cell [<line>, <letters>]| row <line>][ value '<cell>'] : <message or "Validation failed">".
  static std::string Format(const IConfigTable& table, int row = -1, int column = -1,
                            const std::optional<std::string>& message = std::nullopt);
  static std::string Row(int row);
  // Spreadsheet column letters: 0 is A, 25 is Z, 26 is AA, 27 is AB. std::out_of_range for a negative index.
  static std::string Column(int column);
  // Appends the text unchanged and returns the builder.
  static std::string& Colorify(std::string& builder, std::string_view text);
};

}  // namespace core
