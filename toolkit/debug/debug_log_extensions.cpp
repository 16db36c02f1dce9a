/*
 * Builds the tagged log line and passes it to the engine's log. The type overload of
 * SimpleClassName fetches the full name and lets the text overload shorten it.
 */
#include "toolkit/debug/debug_log_extensions.h"

#include "engine/type_name.h"
#include "engine/type_name.h"

namespace toolkit {

std::string DebugLogExtensions::SimpleClassName(const std::type_info& type) {
  return SimpleClassName(engine::TypeName(type));
}

std::string DebugLogExtensions::SimpleClassName(std::string_view demangledName) {
  return std::string(engine::SimpleTypeName(demangledName));
}

// An empty message still leaves the tag, the colon and the space after it.
std::string DebugLogExtensions::Format(const std::type_info& type, std::string_view message) {
  std::string line = "***** [";
  line += SimpleClassName(type);
  line += "] : ";
  line += message;
  return line;
}

void DebugLogExtensions::Write(engine::LogLevel level, const std::type_info& type, std::string_view message) {
  engine::Log::Write(level, Format(type, message));
}

}  // namespace toolkit
