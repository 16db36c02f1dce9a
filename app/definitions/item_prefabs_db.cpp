/*
 * Looks up item templates by scanning the definitions in order, with the default template as the
 * fallback, and exposes the links behind them.
 */
#include "app/definitions/item_prefabs_db.h"

#include "engine/log.h"

namespace app {

std::shared_ptr<engine::Template> ItemPrefabsDB::GetPrefab(std::string_view itemId) const {
  // The first match ends the search whatever its link yields; the default is for unknown ids only.
  for (const auto& definition : _prefabs)
    if (definition.ItemID == itemId) return definition.Prefab.Value();
  engine::Log::Error("Can't find prefab for item with ID=" + std::string(itemId));
  return _defaultPrefab.Value();
}

std::vector<const NodeCacheLink*> ItemPrefabsDB::GetAllCaches() const {
  // These pointers refer to this object's members and hold only while it and its list stay put.
  std::vector<const NodeCacheLink*> links{&_defaultPrefab};
  for (const auto& definition : _prefabs) links.push_back(&definition.Prefab);
  return links;
}

}  // namespace app
