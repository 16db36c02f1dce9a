/*
 * Turns a false condition into an exception whose text carries the message and the call site.
 */
#include "core/assert.h"

#include <stdexcept>
#include <string>

namespace core {

void Assert::Is(bool condition, std::string_view message, std::source_location location) {
  if (condition) return;
  std::string text = "ASSERT";
  if (!message.empty()) text += " : " + std::string(message);
  std::string_view file = location.file_name();
  // Either kind of slash ends the directory part, so "src/core/a.cpp" is reported as "a.cpp".
  if (auto slash = file.find_last_of("/\\"); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  if (file.empty()) file = "unknown";
  text += " (at " + std::string(file) + ":" + std::to_string(location.line()) + ")";
  throw std::runtime_error(text);
}

}  // namespace core
