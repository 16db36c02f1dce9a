#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace core {

// Reads semicolon-separated text tables: one row per line, split at every ';' with empty cells kept; no
// quoting, escaping or trimming.
class CsvUtils {
 public:
  static constexpr char CsvSeparator = ';';

  using Table = std::vector<std::vector<std::string>>;

  // Takes the reader and closes it when reading ends, also on failure. A read failure throws
  // std::ios_base::failure.
  static Table LoadTable(std::unique_ptr<std::istream> reader);
  static Table LoadTable(std::istream& reader);
};

}  // namespace core
