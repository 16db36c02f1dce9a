#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace app {

// Fills a format text in the composite style: "{0}" is the first argument, "{1,5}" the second
// right-aligned in five columns, "{1,-5}" left-aligned, and "{{" / "}}" stand for single braces. A format
// string after a colon ("{0:N2}") is accepted and has no effect, since the arguments arrive as text.
// Absent, with the reason in *why, when the text is malformed or names an argument that is not given.
std::optional<std::string> CompositeFormat(std::string_view format, std::span<const std::string> arguments,
                                           std::string* why = nullptr);

// The text of one format argument: strings as they are, bool as "True" or "False", numbers in the
// shortest decimal form that reads back the same value.
inline std::string FormatArgument(std::string_view text) { return std::string(text); }
inline std::string FormatArgument(const char* text) { return text ? std::string(text) : std::string(); }
inline std::string FormatArgument(bool value) { return value ? "True" : "False"; }

template <class T>
requires(std::is_arithmetic_v<T> && !std::same_as<T, bool> && !std::same_as<T, char>) std::string
    FormatArgument(T value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

}  // namespace app
