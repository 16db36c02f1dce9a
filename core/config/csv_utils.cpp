/*
 * Reads the whole stream into one string, then splits it into lines and each line into cells. The
 * owning overload forwards to the other and leaves closing to its unique_ptr parameter.
 */
#include "core/config/csv_utils.h"

#include <iterator>

#include "core/text.h"

namespace core {

CsvUtils::Table CsvUtils::LoadTable(std::unique_ptr<std::istream> reader) { return LoadTable(*reader); }

CsvUtils::Table CsvUtils::LoadTable(std::istream& reader) {
  std::string text((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
  if (reader.bad()) throw std::ios_base::failure("The table could not be read");
  Table rows;
  for (const auto& line : SplitLines(text)) rows.push_back(Split(line, CsvSeparator));
  return rows;
}

}  // namespace core
