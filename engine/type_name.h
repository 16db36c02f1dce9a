#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

// The readable (demangled), namespace-qualified name of a type, e.g. "game::PlayerAgent", for log lines and
// messages. Cached per type; the reference stays valid for the rest of the process. Thread-safe.
const std::string& TypeName(std::type_index type);
inline const std::string& TypeName(const std::type_info& type) { return TypeName(std::type_index(type)); }

template <class T>
const std::string& TypeName() {
  // Kept per type so that hot callers skip the locked lookup.
  static const std::string& name = TypeName(typeid(T));
  return name;
}

// The dynamic type of an object: the most derived class behind a base reference.
template <class T>
const std::string& TypeNameOf(const T& object) {
  return TypeName(typeid(object));
}

// The name without namespaces, enclosing classes or template arguments: "FloatRange" for "core::FloatRange".
std::string_view SimpleTypeName(std::string_view qualifiedName);

}  // namespace engine
