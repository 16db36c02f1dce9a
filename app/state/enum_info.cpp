/*
 * Does the lookups between enumeration values and their text for the typed helpers, which pass in
 * a descriptor and a plain 32-bit number. Both directions scan the entries in declaration order,
 * and parsing reports failure as an empty optional. Text goes through trimming, then a number
 * attempt, then names.
 */
#include "app/state/enum_info.h"

#include <charconv>

namespace app {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The whole text must be consumed, so "12a" fails, as does a number outside the 32-bit range.
std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string_view EnumNameOf(const EnumDescriptor& info, std::int32_t value) {
  for (const auto& entry : info.entries) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

// The exact pass covers all entries first, so an exact match wins over an earlier name that
// differs only in case.
std::optional<std::int32_t> EnumParseName(const EnumDescriptor& info, std::string_view text, bool ignoreCase) {
  for (const auto& entry : info.entries) {
    if (entry.name == text) return entry.value;
  }
  if (ignoreCase) {
    for (const auto& entry : info.entries) {
      if (EqualsIgnoreCase(entry.name, text)) return entry.value;
    }
  }
  return std::nullopt;
}

std::optional<std::int32_t> EnumParseText(const EnumDescriptor& info, std::string_view text, bool ignoreCase) {
  text = Trim(text);
  // A number is returned without checking that a member has it.
  if (auto number = ParseDecimal(text)) return number;
  if (!info.flags || text.find(',') == std::string_view::npos) return EnumParseName(info, text, ignoreCase);
  std::int32_t combined = 0;
  while (true) {
    auto comma = text.find(',');
    // List parts must be names: one unknown or empty part, as in "A,", rejects the whole text.
    auto part = EnumParseName(info, Trim(text.substr(0, comma)), ignoreCase);
    if (!part) return std::nullopt;
    combined |= *part;
    if (comma == std::string_view::npos) return combined;
    text = text.substr(comma + 1);
  }
}

std::string EnumToText(const EnumDescriptor& info, std::int32_t value) {
  if (auto name = EnumNameOf(info, value); !name.empty()) return std::string(name);
  // Zero has no bits, so the loop below would give empty text for it.
  if (!info.flags || value == 0) return std::to_string(value);
  // Bits in ascending value order; a value the single-bit names do not cover exactly prints as a number.
  std::string text;
  // With names for 1 and 4 only, 5 prints both names, while 7 prints "7" because bit 2 has none.
  std::uint32_t remaining = static_cast<std::uint32_t>(value);
  for (int bit = 0; bit < 32 && remaining != 0; ++bit) {
    std::uint32_t mask = 1u << bit;
    if ((remaining & mask) == 0) continue;
    auto name = EnumNameOf(info, static_cast<std::int32_t>(mask));
    if (name.empty()) return std::to_string(value);
    if (!text.empty()) text += ", ";
    text += name;
    remaining &= ~mask;
  }
  return text;
}

}  // namespace app
