#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/transform.h"
#include "toolkit/pool/pool_object.h"
#include "toolkit/pool/pool_original.h"

namespace toolkit {

// The copies of one template that wait for reuse, last in first out.
class PoolObjectStack : public std::enable_shared_from_this<PoolObjectStack> {
  struct Key {};

 public:
  // Where copies park when they have no holder but should be out of the way.
  static inline const glm::vec3 ScrapyardLocation{-1024.f, -1024.f, 0.f};

  // Capacity and size only size the storage; they limit nothing.
  PoolObjectStack(Key, PoolOriginal original, int capacity, int size);
  static std::shared_ptr<PoolObjectStack> Create(PoolOriginal original, int capacity, int size);

  // A new copy was made (the pool registers it).
  engine::Event<PoolObjectStack&, const std::shared_ptr<PoolObject>&> PoolObjectCreated;
  // A copy whose node was destroyed elsewhere left the stack (the pool forgets it).
  engine::Event<PoolObjectStack&, PoolObject&> PoolObjectDropped;

  const PoolOriginal& GetOriginal() const { return _original; }
  // Waiting copies.
  int GetObjectCount() const { return static_cast<int>(_poolObjectStack.size()); }

  // The copy pushed last, or a new one (under poolHeap, when given, at local 0). Waiting copies whose node
  // was destroyed meanwhile are dropped on the way.
  std::shared_ptr<PoolObject> Pop(engine::Transform* poolHeap);
  // Deactivates the copy and parks it: under poolHeap at local 0; without a heap either at the scrapyard
  // under its present parent or at the scene root at 0. A copy whose node is destroyed or being destroyed is
  // dropped instead.
  void Push(PoolObject& poolObject, engine::Transform* poolHeap, bool moveToScrapyardLocation);
  void FillStack(int instanceCount, engine::Transform* poolHeap, bool keepAcrossSceneLoads,
                 bool moveToScrapyardLocation);

  // The parking part of Push, also for a copy whose stack is gone.
  static void Park(engine::Node& node, engine::Transform* poolHeap, bool moveToScrapyardLocation);

 private:
  std::shared_ptr<PoolObject> CreatePoolObject(engine::Transform* poolHeap, bool keepAcrossSceneLoads,
                                               bool moveToScrapyardLocation);

  PoolOriginal _original;
  std::vector<std::shared_ptr<PoolObject>> _poolObjectStack;
};

}  // namespace toolkit
