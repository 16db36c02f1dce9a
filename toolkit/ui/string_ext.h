/*
 * Tests text for emptiness in three forms; the pointer form checks null before reading the first
 * character, and string literals select it.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

struct StringExt {
  static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
  static bool IsNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }
  static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
};

}  // namespace toolkit
