#pragma once

#include <memory>

#include "engine/object.h"
#include "toolkit/pool/pool_object.h"
#include "toolkit/pool/prefab_fx.h"

namespace toolkit {

// A pooled effect copy that an effect container plays: it plays the copy's PrefabFX without a pool (the
// container gives the copy back itself) and, when stopped, clears the effect, hides the copy and returns it
// to the shared pool.
class PlayingFX {
 public:
  explicit PlayingFX(std::shared_ptr<PoolObject> poolObject) : _poolObject(std::move(poolObject)) {}

  PlayingFX& Play();
  void Stop();

  const std::shared_ptr<PoolObject>& GetPoolObject() const { return _poolObject; }
  // Null when the copy has no PrefabFX (or it is gone).
  PrefabFX* GetPrefabFX() const { return _prefabFx.Get(); }

 private:
  const std::shared_ptr<PoolObject> _poolObject;
  engine::Ref<PrefabFX> _prefabFx;
};

}  // namespace toolkit
