/*
 * Brings a typed transfer code into one form: letters a to z become capitals, then blanks are cut
 * from both ends while those inside stay.
 */
#include "online/transfer/transfer_code.h"

namespace online {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string TrimBlanks(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

// Typed as " ab 12" with a line break after it, the code becomes "AB 12".
std::string NormalizeTransferCode(std::string_view typed) {
  std::string upper(typed);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return TrimBlanks(upper);
}

}  // namespace online
