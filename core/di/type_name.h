#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/type_name.h"

namespace core::di {

// The full type names of the container's messages ("app::CurrencyModel"): the engine's demangled names.
inline const std::string& FullTypeName(std::type_index type) { return engine::TypeName(type); }

template <class T>
const std::string& FullTypeName() {
  return engine::TypeName<T>();
}

}  // namespace core::di
