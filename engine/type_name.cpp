#include "engine/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace engine {

const std::string& TypeName(std::type_index type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, std::string> names;
  std::lock_guard lock(mutex);
  auto it = names.find(type);
  if (it != names.end()) return it->second;
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  // Map nodes never move, so the reference stays valid for the rest of the process.
  return names.emplace(type, status == 0 && demangled ? demangled.get() : type.name()).first->second;
}

std::string_view SimpleTypeName(std::string_view name) {
  // Drop template arguments first, so that "::" inside them does not count.
  if (auto open = name.find('<'); open != std::string_view::npos) name = name.substr(0, open);
  if (auto colon = name.rfind("::"); colon != std::string_view::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace engine
