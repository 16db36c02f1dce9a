#pragma once

#include "app/scenes/runtime_cache_link.h"
#include "core/di/scene_object.h"
#include "engine/node.h"
#include "world/character_type.h"

namespace app {

// The scene object that holds the links to the game's object templates. Only the heroines' templates are
// here so far; the window and effect links join them with the rest of the template cache.
class PrefabsProvider : public core::di::SceneObject {
 public:
  // World templates.
  NodeCacheLink _tirellePrefab;
  NodeCacheLink _ebrithPrefab;
  NodeCacheLink _olvanePrefab;
  NodeCacheLink _idrelPrefab;
  // Attic templates.
  NodeCacheLink _tirelleAtticPrefab;
  NodeCacheLink _ebrithAtticPrefab;
  NodeCacheLink _olvaneAtticPrefab;
  NodeCacheLink _idrelAtticPrefab;
  // Shop templates.
  NodeCacheLink _tirelleShopPrefab;
  NodeCacheLink _ebrithShopPrefab;
  NodeCacheLink _olvaneShopPrefab;
  NodeCacheLink _idrelShopPrefab;

  // The heroine's template for a place: Attic, Game, else the shop group. A character outside the four
  // throws std::out_of_range naming "character".
  engine::Node* GetGOForCharacter(world::CharacterType character, world::CharacterPlace place) const;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace app
