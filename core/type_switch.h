#pragma once

#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace core {

// Selects an action by a type: TypeSwitch::Do<Source>(Case<A>(f), Case<B>(g), Default(h)) runs the first
// case that is a default case or whose target is Source or one of its bases.
class TypeSwitch {
 public:
  TypeSwitch() = delete;

  // A case's action receives the switched type.
  using Action = std::function<void(const std::type_info& source)>;

  template <class T>
  struct CaseInfo {
    static constexpr bool IsDefault = false;
    using Target = T;
    Action Run;
  };
  struct DefaultInfo {
    static constexpr bool IsDefault = true;
    Action Run;
  };

  template <class T, class F>
  static CaseInfo<T> Case(F action) {
    if constexpr (std::is_invocable_v<F&, const std::type_info&>) {
      return {Action(std::move(action))};
    } else {
      return {[action = std::move(action)](const std::type_info&) { action(); }};
    }
  }

  template <class F>
  static DefaultInfo Default(F action) {
    return {[action = std::move(action)](const std::type_info&) { action(); }};
  }

  template <class Source, class... Cases>
  static void Do(const Cases&... cases) {
    // The fold stops at the first case that matches.
    (void)(... || TryCase<Source>(cases));
  }

 private:
  template <class Source, class C>
  static bool TryCase(const C& c) {
    if constexpr (C::IsDefault) {
      c.Run(typeid(Source));
      return true;
    } else if constexpr (std::is_same_v<typename C::Target, Source> || std::is_base_of_v<typename C::Target, Source>) {
      c.Run(typeid(Source));
      return true;
    } else {
      return false;
    }
  }
};

}  // namespace core
