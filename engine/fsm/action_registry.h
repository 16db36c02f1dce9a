#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/fsm/action.h"

namespace engine::fsm {

// One value of an enumeration that template variables may name.
struct EnumValue {
  std::string name;
  int value = 0;
};

struct EnumType {
  std::string name;
  std::vector<EnumValue> values;
  const EnumValue* Find(std::string_view valueName) const;
};

// The action types and enumeration types that machine templates may name, by name. Each registers once,
// before the first template that names it is loaded: ActionRegistry::Register<Wait>("Wait").
// Main thread only.
class ActionRegistry {
 public:
  using Factory = std::shared_ptr<Action> (*)();

  // True when registered, also when the same factory is registered again under its name. A name taken by
  // another type is refused with an error line.
  template <class T>
  static bool Register(std::string name) {
    static_assert(std::is_base_of_v<Action, T> && std::is_default_constructible_v<T>,
                  "a registered action is a default-constructible Action");
    return AddFactory(std::move(name), &Make<T>);
  }
  // A new action of the named type, or null when the name is not registered.
  static std::shared_ptr<Action> Create(std::string_view name);
  static bool Contains(std::string_view name);

  // True when registered; registering the same name again replaces its values.
  static bool RegisterEnum(EnumType type);
  static const EnumType* FindEnum(std::string_view name);

 private:
  template <class T>
  static std::shared_ptr<Action> Make() {
    return std::make_shared<T>();
  }
  static bool AddFactory(std::string name, Factory factory);
};

}  // namespace engine::fsm
