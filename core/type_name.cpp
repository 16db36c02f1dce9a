#include "core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace core {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string_view SimpleTypeName(std::string_view name) {
  // Drop template arguments first, so that "::" inside them does not count.
  if (auto open = name.find('<'); open != std::string_view::npos) name = name.substr(0, open);
  if (auto colon = name.rfind("::"); colon != std::string_view::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace core
