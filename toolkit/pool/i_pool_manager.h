#pragma once

#include <memory>
#include <span>

#include <glm/glm.hpp>

#include "core/routines/enumerator.h"
#include "engine/node.h"
#include "engine/transform.h"
#include "toolkit/pool/pool_original.h"
#include "toolkit/pool/pool_preload_data.h"

namespace toolkit {

class PoolObject;

// A pool of template copies. Pop hands out a waiting copy or makes one; Push gives one back.
class IPoolManager {
 public:
  virtual ~IPoolManager() = default;

  // Under parent (null: the scene root) at localPosition with identity rotation and unit scale; activated
  // (the pool behaviours told) when asked.
  virtual std::shared_ptr<PoolObject> Pop(const PoolOriginal& original, const glm::vec3& localPosition,
                                          engine::Transform* parent, bool activate) = 0;
  virtual std::shared_ptr<PoolObject> Pop(const PoolOriginal& original) = 0;
  virtual std::shared_ptr<PoolObject> Pop(const PoolOriginal& original, bool activate) = 0;
  virtual void Push(engine::Node& node, bool moveToHeap, bool moveToScrapyardLocation) = 0;
  virtual void Push(PoolObject& poolObject, bool moveToHeap, bool moveToScrapyardLocation) = 0;
  virtual void Clear(bool destroyObjectsInHeap) = 0;
  // Whether the node is one this pool made (not whether it is a template).
  virtual bool IsObjectRegistered(const engine::Node& original) const = 0;
  virtual void PreloadStacks(std::span<const PoolPreloadData> preloadData, bool moveToHeap,
                             bool keepAcrossSceneLoads, bool moveToScrapyardLocation) = 0;
  // The same, one entry per step of the returned routine.
  virtual core::Enumerator PreloadStacksAsync(std::vector<PoolPreloadData> preloadData, bool moveToHeap,
                                              bool keepAcrossSceneLoads, bool moveToScrapyardLocation) = 0;
};

class IPoolPreloader {
 public:
  virtual ~IPoolPreloader() = default;
  virtual void Preload() = 0;
};

class IAsyncPoolPreloader {
 public:
  virtual ~IAsyncPoolPreloader() = default;
  virtual core::Enumerator Preload() = 0;
};

}  // namespace toolkit
