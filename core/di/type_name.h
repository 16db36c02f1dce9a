#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace core::di {

// The demangled, namespace-qualified C++ name of a type ("app::CurrencyModel"); cached per type.
const std::string& FullTypeName(std::type_index type);

template <class T>
const std::string& FullTypeName() {
  return FullTypeName(std::type_index(typeid(T)));
}

}  // namespace core::di
