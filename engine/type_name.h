#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable (demangled) name of a type, e.g. "game::PlayerAgent", for log lines.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

// The dynamic type of an object: the most derived class behind a base reference.
template <class T>
std::string TypeNameOf(const T& object) {
  return TypeName(typeid(object));
}

}  // namespace engine
