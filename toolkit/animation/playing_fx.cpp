/*
 * Starts the effect component of one pooled copy, and on stopping ends it, hides the node and
 * returns the copy to the pool.
 */
#include "toolkit/animation/playing_fx.h"

#include "engine/node.h"
#include "toolkit/pool/pool_manager_singleton.h"

namespace toolkit {

PlayingFX& PlayingFX::Play() {
  engine::Node* node = _poolObject ? _poolObject->GetInstance() : nullptr;
  if (!node) return *this;
  _prefabFx = engine::Ref<PrefabFX>::FromThis(node->GetComponent<PrefabFX>());
  if (PrefabFX* fx = _prefabFx.Get()) fx->Play(nullptr);
  return *this;
}

void PlayingFX::Stop() {
  // Null when Play found no component; the copy is still hidden and returned.
  if (PrefabFX* fx = _prefabFx.Get()) fx->Stop(true);
  if (!_poolObject) return;
  if (engine::Node* node = _poolObject->GetInstance()) node->SetActive(false);
  PoolManagerSingleton::Push(*_poolObject, true);
}

}  // namespace toolkit
