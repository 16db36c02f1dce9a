/*
 * Keeps the component types as one flat list in registration order. Register and RegisterAlias
 * build an entry and hand it to Add, which checks it against the list before appending; the Find
 * overloads search the same list by name or by type. Their results point into the vector, so a
 * later Add can invalidate them.
 */
#include "engine/component_registry.h"

#include <algorithm>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

// Few types and lookups by name only while reading files: a flat list serves.
std::vector<ComponentRegistry::Entry>& Entries() {
  // Built on the first call, so a registration that runs during static initialization finds a
  // constructed list.
  static std::vector<ComponentRegistry::Entry> entries;
  return entries;
}

}  // namespace

bool ComponentRegistry::Add(Entry entry) {
  if (entry.name.empty()) {
    Log::Error("[ComponentRegistry] A component type needs a name: " + entry.typeName);
    return false;
  }
  for (const Entry& e : Entries()) {
    if (e.name == entry.name && e.type == entry.type) return true;
    if (e.name == entry.name) {
      Log::Error("[ComponentRegistry] The name '" + entry.name + "' is taken by " + e.typeName +
                 "; not registered for " + entry.typeName);
      return false;
    }
    // An alias passes this test because it shares its type with the primary entry.
    if (e.type == entry.type && !entry.isAlias) {
      Log::Error("[ComponentRegistry] " + entry.typeName + " is registered as '" + e.name +
                 "' already; not registered again as '" + entry.name + "'");
      return false;
    }
  }
  Entries().push_back(std::move(entry));
  return true;
}

bool ComponentRegistry::MissingPrimary(const std::string& name, const std::string& typeName) {
  Log::Error("[ComponentRegistry] " + typeName + " is not registered; not registered as '" + name + "' either");
  return false;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
  const auto& entries = Entries();
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
  return it == entries.end() ? nullptr : &*it;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) {
  const auto& entries = Entries();
  // Skipping aliases makes writing use the primary name.
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.type == type && !e.isAlias; });
  return it == entries.end() ? nullptr : &*it;
}

}  // namespace engine
