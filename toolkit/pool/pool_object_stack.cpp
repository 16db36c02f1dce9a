/*
 * Keeps the waiting copies of one template in a vector whose back is the top. Pop hands out the
 * last living copy or makes one, Push parks a copy and puts it back, and FillStack makes copies
 * ahead of need. New copies on either path go through CreatePoolObject, which places them and
 * raises the creation event.
 */
#include "toolkit/pool/pool_object_stack.h"

#include <algorithm>
#include <cstdlib>

#include "engine/world.h"

namespace toolkit {

PoolObjectStack::PoolObjectStack(Key, PoolOriginal original, int capacity, int size)
    : _original(std::move(original)) {
  // The larger value wins: capacity 10 and size 25 reserve 25 slots. The absolute value keeps a
  // negative pair from turning into a huge unsigned size, so -3 and -5 reserve 3.
  _poolObjectStack.reserve(static_cast<std::size_t>(std::abs(std::max(capacity, size))));
}

std::shared_ptr<PoolObjectStack> PoolObjectStack::Create(PoolOriginal original, int capacity, int size) {
  return std::make_shared<PoolObjectStack>(Key{}, std::move(original), capacity, size);
}

std::shared_ptr<PoolObject> PoolObjectStack::Pop(engine::Transform* poolHeap) {
  while (!_poolObjectStack.empty()) {
    std::shared_ptr<PoolObject> top = std::move(_poolObjectStack.back());
    _poolObjectStack.pop_back();
    if (top->IsInstanceAlive()) return top;
    // The copy is already off the stack here, while the local pointer keeps it alive for the
    // listeners.
    PoolObjectDropped.Raise(*this, *top);
  }
  return CreatePoolObject(poolHeap, false, false);
}

void PoolObjectStack::Park(engine::Node& node, engine::Transform* poolHeap, bool moveToScrapyardLocation) {
  engine::Transform& transform = node.GetTransform();
  if (!poolHeap && moveToScrapyardLocation) {
    transform.SetLocalPosition(ScrapyardLocation);
    return;
  }
  transform.SetParent(poolHeap);
  transform.SetLocalPosition(glm::vec3(0.f));
}

void PoolObjectStack::Push(PoolObject& poolObject, engine::Transform* poolHeap, bool moveToScrapyardLocation) {
  poolObject.Deactivate();
  // A copy destroyed elsewhere (its scene unloaded, say) cannot wait for reuse: it leaves the pool.
  engine::Node* node = poolObject.GetInstance();
  if (!node) {
    PoolObjectDropped.Raise(*this, poolObject);
    return;
  }
  Park(*node, poolHeap, moveToScrapyardLocation);
  _poolObjectStack.push_back(poolObject.shared_from_this());
}

void PoolObjectStack::FillStack(int instanceCount, engine::Transform* poolHeap, bool keepAcrossSceneLoads,
                                bool moveToScrapyardLocation) {
  for (int i = 0; i < instanceCount; ++i) {
    auto poolObject = CreatePoolObject(poolHeap, keepAcrossSceneLoads, moveToScrapyardLocation);
    poolObject->Deactivate();
    _poolObjectStack.push_back(std::move(poolObject));
  }
}

std::shared_ptr<PoolObject> PoolObjectStack::CreatePoolObject(engine::Transform* poolHeap, bool keepAcrossSceneLoads,
                                                              bool moveToScrapyardLocation) {
  // The copy is given a shared pointer to this stack, so the stack must itself be owned by a
  // shared_ptr, as Create ensures.
  auto poolObject = PoolObject::Create(shared_from_this());
  if (engine::Node* node = poolObject->GetInstance()) {
    if (!poolHeap) {
      if (keepAcrossSceneLoads) node->GetWorld().KeepAcrossSceneLoads(*node);
      if (moveToScrapyardLocation) node->GetTransform().SetLocalPosition(ScrapyardLocation);
    } else {
      node->GetTransform().SetParent(poolHeap);
      node->GetTransform().SetLocalPosition(glm::vec3(0.f));
    }
  }
  poolObject->Initialize();
  // Raised once the copy is placed and initialized, but before FillStack deactivates it.
  PoolObjectCreated.Raise(*this, poolObject);
  return poolObject;
}

}  // namespace toolkit
