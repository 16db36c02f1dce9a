#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/log.h"

namespace toolkit {

// Forwards any value, written as its text, to the engine's log, linked to an optional context object.
class EditorDebug {
 public:
  template <class T>
  static void Log(const T& message, const engine::Object* context = nullptr) {
    engine::Log::Info(Text(message), context);
  }
  template <class T>
  static void LogWarning(const T& message, const engine::Object* context = nullptr) {
    engine::Log::Warning(Text(message), context);
  }
  template <class T>
  static void LogError(const T& message, const engine::Object* context = nullptr) {
    engine::Log::Error(Text(message), context);
  }

 private:
  template <class T>
  static std::string Text(const T& message) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(message));
    } else {
      std::ostringstream out;
      out << message;
      return out.str();
    }
  }
};

}  // namespace toolkit
