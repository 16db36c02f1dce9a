#include "app/scenes/prefabs_provider.h"

#include <stdexcept>
#include <string>

namespace app {

void PrefabsProvider::DeclareFields(engine::FieldSink& f) {
  f("_tirellePrefab", _tirellePrefab);
  f("_ebrithPrefab", _ebrithPrefab);
  f("_olvanePrefab", _olvanePrefab);
  f("_idrelPrefab", _idrelPrefab);
  f("_tirelleAtticPrefab", _tirelleAtticPrefab);
  f("_ebrithAtticPrefab", _ebrithAtticPrefab);
  f("_olvaneAtticPrefab", _olvaneAtticPrefab);
  f("_idrelAtticPrefab", _idrelAtticPrefab);
  f("_tirelleShopPrefab", _tirelleShopPrefab);
  f("_ebrithShopPrefab", _ebrithShopPrefab);
  f("_olvaneShopPrefab", _olvaneShopPrefab);
  f("_idrelShopPrefab", _idrelShopPrefab);
  SceneObject::DeclareFields(f);
}

engine::Node* PrefabsProvider::GetGOForCharacter(world::CharacterType character, world::CharacterPlace place) const {
  const NodeCacheLink* game[] = {&_tirellePrefab, &_ebrithPrefab, &_olvanePrefab, &_idrelPrefab};
  const NodeCacheLink* attic[] = {&_tirelleAtticPrefab, &_ebrithAtticPrefab, &_olvaneAtticPrefab, &_idrelAtticPrefab};
  const NodeCacheLink* shop[] = {&_tirelleShopPrefab, &_ebrithShopPrefab, &_olvaneShopPrefab, &_idrelShopPrefab};
  const NodeCacheLink* const* group = place == world::CharacterPlace::Attic  ? attic
                                      : place == world::CharacterPlace::Game ? game
                                                                              : shop;
  const std::int32_t index = core::ToInt(character);
  if (index < 0 || index > 3) {
    throw std::out_of_range("Specified argument was out of the range of valid values. Parameter name: character. "
                            "Actual value was " + std::to_string(index) + ".");
  }
  return group[index]->Value();
}

}  // namespace app
