#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/definitions/design_codecs.h"
#include "app/scenes/runtime_cache_link.h"
#include "domain/app/record_info.h"
#include "engine/templates.h"

namespace app {

struct ItemPrefabDefinition {
  std::string ItemID;
  NodeCacheLink Prefab;

  GLIMMER_RECORD(ItemPrefabDefinition, "Zerv.Tavik.Data.Definition.ItemPrefabDefinition", DataContract,
                 GLIMMER_FIELD(ItemID), GLIMMER_FIELD(Prefab))
};

// The 3D templates of items for the shops' booths and the attic, a data asset.
class ItemPrefabsDB {
 public:
  // The loaded template of the item's first definition; else the error "Can't find prefab for item with
  // ID=<id>" and the loaded default template.
  std::shared_ptr<engine::Template> GetPrefab(std::string_view itemId) const;
  // The default link, then every definition's link in order.
  std::vector<const NodeCacheLink*> GetAllCaches() const;

 private:
  NodeCacheLink _defaultPrefab;
  std::vector<ItemPrefabDefinition> _prefabs;

 public:
  GLIMMER_RECORD(ItemPrefabsDB, "Zerv.Tavik.Data.Definition.ItemPrefabsDB", DataContract,
                 GLIMMER_FIELD(_defaultPrefab), GLIMMER_FIELD_FLAGS(_prefabs, Array))
};

}  // namespace app
