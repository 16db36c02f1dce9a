#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/log.h"

namespace toolkit {

// The log format most game classes write with: "***** [<Class>] : <message>", where <Class> is the simple
// name (no namespace, no template arguments) of the object's run-time class, so a subclass logs under its
// own name. Pass the object or a pointer to it (`*this` or `this`); a polymorphic object reports its most
// derived class, a null pointer the class it points to.
class DebugLogExtensions {
 public:
  template <class T>
  static void Log(const T& obj, std::string_view message) {
    Write(engine::LogLevel::Info, TypeOf(obj), message);
  }
  template <class T>
  static void LogWarning(const T& obj, std::string_view message) {
    Write(engine::LogLevel::Warning, TypeOf(obj), message);
  }
  template <class T>
  static void LogError(const T& obj, std::string_view message) {
    Write(engine::LogLevel::Error, TypeOf(obj), message);
  }
  // A null message writes nothing after the colon.
  template <class T>
  static void Log(const T& obj, const char* message) {
    Log(obj, Text(message));
  }
  template <class T>
  static void LogWarning(const T& obj, const char* message) {
    LogWarning(obj, Text(message));
  }
  template <class T>
  static void LogError(const T& obj, const char* message) {
    LogError(obj, Text(message));
  }

  static std::string Format(const std::type_info& type, std::string_view message);
  // "game::ChargeToolsDb" -> "ChargeToolsDb", "game::Holder<int>" -> "Holder".
  static std::string SimpleClassName(const std::type_info& type);
  static std::string SimpleClassName(std::string_view demangledName);

 private:
  template <class T>
  static const std::type_info& TypeOf(const T& obj) {
    if constexpr (std::is_pointer_v<T>) {
      return obj ? typeid(*obj) : typeid(std::remove_cv_t<std::remove_pointer_t<T>>);
    } else {
      return typeid(obj);
    }
  }
  static std::string_view Text(const char* message) { return message ? std::string_view(message) : std::string_view(); }
  static void Write(engine::LogLevel level, const std::type_info& type, std::string_view message);
};

}  // namespace toolkit
