#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// A text argument that may be absent: a null `const char*` or an empty optional is absent.
class MaybeText {
 public:
  MaybeText(std::nullopt_t) {}
  MaybeText(const char* text) : text_(text ? std::optional<std::string_view>(text) : std::nullopt) {}
  MaybeText(std::string_view text) : text_(text) {}
  MaybeText(const std::string& text) : text_(text) {}
  MaybeText(const std::optional<std::string>& text)
      : text_(text ? std::optional<std::string_view>(*text) : std::nullopt) {}

  bool IsAbsent() const { return !text_; }
  std::string_view View() const { return text_.value_or(std::string_view()); }

 private:
  std::optional<std::string_view> text_;
};

// How two texts are compared. The culture forms compare as the ordinal ones (no linguistic rules), and the
// ignore-case forms fold ASCII letters only.
enum class StringComparison { InvariantCulture, InvariantCultureIgnoreCase, Ordinal, OrdinalIgnoreCase };

class StringExtensions {
 public:
  StringExtensions() = delete;

  static bool IsEmpty(MaybeText s) { return s.IsAbsent() || s.View().empty(); }
  static bool IsNotEmpty(MaybeText s) { return !IsEmpty(s); }
  // Absent, empty, or only white space (the Unicode set).
  static bool IsBlank(MaybeText s);
  static bool IsNotBlank(MaybeText s) { return !IsBlank(s); }

  // `s` without one leading `prefix` (one trailing `suffix`); unchanged when it does not have it.
  static std::string TrimStart(std::string_view s, std::string_view prefix,
                               StringComparison comparison = StringComparison::InvariantCulture);
  // The absent-tolerant forms take exactly an optional text (a template, so plain texts never convert to it).
  template <std::same_as<std::optional<std::string>> T>
  static T TrimStart(const T& s, std::string_view prefix,
                     StringComparison comparison = StringComparison::InvariantCulture) {
    if (!s) return std::nullopt;
    return TrimStart(std::string_view(*s), prefix, comparison);
  }
  static std::string TrimEnd(std::string_view s, std::string_view suffix,
                             StringComparison comparison = StringComparison::InvariantCulture);
  template <std::same_as<std::optional<std::string>> T>
  static T TrimEnd(const T& s, std::string_view suffix,
                   StringComparison comparison = StringComparison::InvariantCulture) {
    if (!s) return std::nullopt;
    return TrimEnd(std::string_view(*s), suffix, comparison);
  }

  static bool ContainsIgnoreCase(std::string_view a, std::string_view b);
  // Two absent texts are equal; an absent text equals no present one.
  static bool EqualsIgnoreCase(MaybeText a, MaybeText b);
};

}  // namespace core
