#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// The readable (demangled), namespace-qualified name of a type, e.g. "game::PlayerAgent", for log lines and
// messages. Cached per type; the reference stays valid for the rest of the process. Thread-safe.
const std::string& TypeName(std::type_index type);
inline const std::string& TypeName(const std::type_info& type) { return TypeName(std::type_index(type)); }

template <class T>
const std::string& TypeName() {
  return TypeName(typeid(T));
}

// The dynamic type of an object: the most derived class behind a base reference.
template <class T>
const std::string& TypeNameOf(const T& object) {
  return TypeName(typeid(object));
}

}  // namespace engine
