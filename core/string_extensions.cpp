/*
 * Adapts the ASCII-only text helpers to comparison modes and possibly absent texts. Both trims
 * compare one end of the text through Same and return an owned copy either way.
 */
#include "core/string_extensions.h"

#include "core/text.h"

namespace core {
namespace {

bool IgnoresCase(StringComparison comparison) {
  return comparison == StringComparison::InvariantCultureIgnoreCase ||
         comparison == StringComparison::OrdinalIgnoreCase;
}

bool Same(std::string_view a, std::string_view b, StringComparison comparison) {
  return IgnoresCase(comparison) ? EqualsIgnoreCaseAscii(a, b) : a == b;
}

}  // namespace

bool StringExtensions::IsBlank(MaybeText s) { return s.IsAbsent() || IsAllWhiteSpace(s.View()); }

std::string StringExtensions::TrimStart(std::string_view s, std::string_view prefix, StringComparison comparison) {
  if (s.size() >= prefix.size() && Same(s.substr(0, prefix.size()), prefix, comparison))
    return std::string(s.substr(prefix.size()));
  return std::string(s);
}

std::string StringExtensions::TrimEnd(std::string_view s, std::string_view suffix, StringComparison comparison) {
  // The size test must come first, since the unsigned subtraction would wrap for a suffix longer
  // than the text. An empty suffix matches and removes nothing.
  if (s.size() >= suffix.size() && Same(s.substr(s.size() - suffix.size()), suffix, comparison))
    return std::string(s.substr(0, s.size() - suffix.size()));
  return std::string(s);
}

bool StringExtensions::ContainsIgnoreCase(std::string_view a, std::string_view b) {
  return FindIgnoreCaseAscii(a, b) != std::string_view::npos;
}

bool StringExtensions::EqualsIgnoreCase(MaybeText a, MaybeText b) {
  // Absent and empty stay distinct here, although IsBlank accepts both: an absent text does not
  // equal "".
  if (a.IsAbsent() || b.IsAbsent()) return a.IsAbsent() && b.IsAbsent();
  return EqualsIgnoreCaseAscii(a.View(), b.View());
}

}  // namespace core
