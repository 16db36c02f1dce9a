#pragma once

#include <any>
#include <array>
#include <string_view>

namespace core {

// A compile switch the project knows, for the build tooling.
struct DeclareDefineAttribute {
  std::string_view Define;
  std::string_view Description;
};

// The declared compile switches, in declaration order.
inline constexpr std::array<DeclareDefineAttribute, 10> DeclaredDefines{{
    {"DEVELOPMENT_BUILD", "Behave as a debug build"},
    {"INTERNAL_BUILD", "Behave as a build for internal testing"},
    {"ENABLE_ASSERT", "Assertions outside development builds"},
    {"ENABLE_ERROR_CONSOLE", "The run-time error console outside development builds"},
    {"ENABLE_FPS", "The frame-rate counter outside development builds"},
    {"DISABLE_FPS", "No frame-rate counter in development builds"},
    {"ENABLE_LOG_WRITER", "Write the run-time log to a file in the persistent data folder"},
    {"SOFTLAUNCH_BUILD", "A build for the soft launch"},
    {"CHEAT_MODE", "A build with cheats: shorter cooldowns and debug buttons"},
    {"TIME_REWIND", ""},
}};

// Marks a variable for the build tooling; it has no effect at run time.
struct EraseOnBuildAttribute {
  std::any Variable;
};

}  // namespace core
