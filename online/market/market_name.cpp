/*
 * Decides which outside names may become file names and address parts, and rewrites other text for
 * logs and addresses. IsAccepted only answers, while Check also logs a refusal; code on a worker
 * thread uses IsAccepted with RefusalLine and keeps the line for later.
 */
#include "online/market/market_name.h"

#include <algorithm>
#include <cstdio>

#include "engine/log.h"

namespace online {
namespace {

bool MarketNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

std::string MarketNameHex(unsigned char byte) {
  // Room for a backslash, "x", two digits and the closing zero.
  char buffer[5];
  std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
  return buffer;
}

}  // namespace

bool MarketName::IsAccepted(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), MarketNameChar);
}

std::string MarketName::RefusalLine(std::string_view name) { return "[Market] Name refused: " + Escape(name); }

bool MarketName::Check(std::string_view name) {
  if (IsAccepted(name)) return true;
  engine::Log::Warning(RefusalLine(name));
  return false;
}

std::string MarketName::Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so a literal "\x0A" in a name cannot be confused with an
    // escaped line feed.
    out += (byte < 0x20 || byte >= 0x7f || c == '\\') ? MarketNameHex(byte) : std::string(1, c);
  }
  return out;
}

std::string MarketName::PercentEncode(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A slash is not plain and becomes "%2F", so this suits a single path segment and not a whole
    // address.
    const bool plain = MarketNameChar(c) || c == '~';
    if (plain) {
      out += c;
    } else {
      char buffer[4];
      std::snprintf(buffer, sizeof buffer, "%%%02X", byte);
      out += buffer;
    }
  }
  return out;
}

}  // namespace online
