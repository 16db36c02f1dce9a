#pragma once

#include <string>
#include <string_view>

#include "engine/type_name.h"

namespace core {

// The qualified C++ name of a type, e.g. "core::FloatRange", cached per type.
template <class T>
const std::string& TypeName() {
  static const std::string name = engine::TypeName(typeid(T));
  return name;
}

// The name without namespaces, enclosing classes or template arguments: "FloatRange" for "core::FloatRange".
std::string_view SimpleTypeName(std::string_view qualifiedName);

}  // namespace core
