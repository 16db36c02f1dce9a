#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/component.h"
#include "engine/transform.h"
#include "engine/type_name.h"

namespace engine {

// The component types that scene and template files may name: type name -> factory, and back from the C++
// type to its name for writing. Each type registers once, before the first file that names it is read, e.g.
// at program start: ComponentRegistry::Register<Spinner>("Spinner"). The fields themselves come from the
// type's DeclareFields. Main thread only.
class ComponentRegistry {
 public:
  using Factory = std::shared_ptr<Component> (*)();
  struct Entry {
    std::string name;
    std::type_index type;
    // The readable C++ name, for messages.
    std::string typeName;
    Factory create;
    // A stand-in transform (it replaces the node's plain Transform; files list it first).
    bool isTransform;
    // A second name files may use for a type registered under another; files are written with the first.
    bool isAlias = false;
  };

  // True when registered, also when the same type was already registered under the same name. A name taken
  // by another type, or a type already registered under another name, is refused with an error line.
  template <class T>
  static bool Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
    static_assert(!std::is_same_v<T, Transform>, "the plain transform is part of every node record");
    return Add(Entry{std::move(name), std::type_index(typeid(T)), TypeName<T>(),
                     []() -> std::shared_ptr<Component> { return std::make_shared<T>(); },
                     std::is_base_of_v<Transform, T>});
  }

  // A further name under which files may name T, which must be registered already (else an error line and
  // false). Writing keeps the name T was registered with. A name taken by another type is refused.
  template <class T>
  static bool RegisterAlias(std::string name) {
    const Entry* primary = Find<T>();
    if (!primary) return MissingPrimary(name, TypeName<T>());
    Entry alias = *primary;
    alias.name = std::move(name);
    alias.isAlias = true;
    return Add(std::move(alias));
  }

  static const Entry* Find(std::string_view name);
  // The entry T was registered with (never an alias).
  static const Entry* Find(std::type_index type);
  template <class T>
  static const Entry* Find() {
    return Find(std::type_index(typeid(T)));
  }

 private:
  static bool Add(Entry entry);
  static bool MissingPrimary(const std::string& name, const std::string& typeName);
};

}  // namespace engine
