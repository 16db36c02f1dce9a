#pragma once

#include <memory>

#include "toolkit/pool/pool_manager.h"

namespace toolkit {

// The shared pool, made on first use in the current world (so "PoolHeap" appears the first time anything
// touches it). It belongs to that world: once the world is gone (its holder with it), the next use makes a
// fresh pool in the current one. Main thread only.
class PoolManagerSingleton {
 public:
  static PoolManager& Instance();
  static std::shared_ptr<PoolManager> SharedInstance();
  // Forgets the shared pool (tests); its holder stays in the world.
  static void ResetInstance();

  static std::shared_ptr<PoolObject> Pop(const PoolOriginal& original, const glm::vec3& localPosition,
                                         engine::Transform* parent, bool activate) {
    return Instance().Pop(original, localPosition, parent, activate);
  }
  static std::shared_ptr<PoolObject> Pop(const PoolOriginal& original) { return Instance().Pop(original); }
  static std::shared_ptr<PoolObject> Pop(const PoolOriginal& original, bool activate) {
    return Instance().Pop(original, activate);
  }
  // Parking at the scrapyard is not offered here.
  static void Push(engine::Node& node, bool moveToHeap) { Instance().Push(node, moveToHeap, false); }
  static void Push(PoolObject& poolObject, bool moveToHeap) { Instance().Push(poolObject, moveToHeap, false); }
  static void Clear() { Instance().Clear(false); }
  static bool IsObjectRegistered(const engine::Node& original) { return Instance().IsObjectRegistered(original); }
};

}  // namespace toolkit
