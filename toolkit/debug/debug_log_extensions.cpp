#include "toolkit/debug/debug_log_extensions.h"

#include "engine/type_name.h"

namespace toolkit {

std::string DebugLogExtensions::SimpleClassName(const std::type_info& type) {
  return SimpleClassName(engine::TypeName(type));
}

std::string DebugLogExtensions::SimpleClassName(std::string_view demangledName) {
  // Template arguments go first (they may hold "::" of their own), then everything up to the last "::".
  std::string plain;
  int depth = 0;
  for (char c : demangledName) {
    if (c == '<') {
      ++depth;
    } else if (c == '>') {
      if (depth > 0) --depth;
    } else if (depth == 0) {
      plain += c;
    }
  }
  const std::size_t colons = plain.rfind("::");
  return colons == std::string::npos ? plain : plain.substr(colons + 2);
}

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
