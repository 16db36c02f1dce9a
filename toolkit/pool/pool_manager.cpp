/*
 * Keeps one stack per template and a registry of copies by instance id. A pop finds or creates the
 * stack, takes a copy from it, places it and then activates it; a push finds the copy and lets it
 * return itself to its stack. Stacks report made and dropped copies through events, which keep the
 * registry in step.
 */
#include "toolkit/pool/pool_manager.h"

#include <stdexcept>

#include "engine/log.h"
#include "engine/world.h"
#include "toolkit/transform_extensions.h"

namespace toolkit {

PoolManager::PoolManager() {
  engine::Node* heap = engine::World::Current().CreateNode(kHeapName);
  heap->SetActive(false);
  heap->GetWorld().KeepAcrossSceneLoads(*heap);
  _poolHeap = engine::Ref<engine::Transform>::FromThis(&heap->GetTransform());
  heap->GetTransform().SetPosition({0.f, 0.f, -1000.f});
}

std::shared_ptr<PoolObjectStack> PoolManager::CreateStack(const PoolOriginal& original, int stackCapacity,
                                                          int preloadObjectCount) {
  auto stack = PoolObjectStack::Create(original, stackCapacity, preloadObjectCount);
  // Both handlers are attached before the stack is handed back, so copies it reports from a later
  // Pop or FillStack reach the registry. They capture this, so the manager must outlive their use.
  stack->PoolObjectCreated += [this](PoolObjectStack&, const std::shared_ptr<PoolObject>& poolObject) {
    Register(poolObject);
  };
  stack->PoolObjectDropped += [this](PoolObjectStack&, PoolObject& poolObject) {
    auto it = _poolObjectsByInstance.find(poolObject.GetInstanceID());
    // The entry goes only if it holds this very object; another object under the same id stays.
    if (it != _poolObjectsByInstance.end() && it->second.get() == &poolObject) _poolObjectsByInstance.erase(it);
  };
  _stacksByOriginal[original.GetInstanceID()] = stack;
  return stack;
}

void PoolManager::Register(const std::shared_ptr<PoolObject>& poolObject) {
  // Id 0 means no copy could be made. Two such failures would otherwise clash on the same key and
  // throw.
  if (poolObject->GetInstanceID() == 0) return;
  // Instance ids are never reused, so a clash means the bookkeeping is broken.
  if (!_poolObjectsByInstance.emplace(poolObject->GetInstanceID(), poolObject).second)
    throw std::logic_error("PoolManager: a copy of '" + poolObject->GetOriginal().GetName() +
                           "' is registered already");
}

std::shared_ptr<PoolObject> PoolManager::Pop(const PoolOriginal& original, const glm::vec3& localPosition,
                                             engine::Transform* parent, bool activate) {
  if (parent && !parent->IsAlive()) {
    engine::Log::Error("[PoolManager] The parent for a copy of '" + original.GetName() +
                       "' is destroyed; the copy goes to the scene root");
    parent = nullptr;
  }
  const int key = original.GetInstanceID();
  auto it = _stacksByOriginal.find(key);
  std::shared_ptr<PoolObjectStack> stack =
      it != _stacksByOriginal.end() ? it->second : CreateStack(original, DefaultStackCapacity, DefaultStackSize);
  engine::Transform* heap = parent ? _poolHeap.Get() : nullptr;
  std::shared_ptr<PoolObject> poolObject = stack->Pop(heap);

  if (engine::Node* node = poolObject->GetInstance()) {
    engine::Transform& transform = node->GetTransform();
    // A copy that waited under the inactive holder must leave it here, or it would stay hidden
    // after being handed out.
    if (parent) {
      transform.SetParent(parent);
    } else if (transform.GetParent()) {
      transform.SetParent(nullptr);
    }
    // The reset comes after the parent change and before the position, so the requested position
    // is the last one written, relative to the final parent.
    TransformExtensions::Reset(transform);
    transform.SetLocalPosition(localPosition);
  }
  // Activation comes last so the behaviours find the copy already placed. Without it the caller
  // must call Activate, since a push of an inactive object does nothing.
  if (activate) poolObject->Activate();
  return poolObject;
}

std::shared_ptr<PoolObject> PoolManager::Pop(const PoolOriginal& original) {
  return Pop(original, glm::vec3(0.f), nullptr, true);
}

std::shared_ptr<PoolObject> PoolManager::Pop(const PoolOriginal& original, bool activate) {
  return Pop(original, glm::vec3(0.f), nullptr, activate);
}

void PoolManager::Push(engine::Node& node, bool moveToHeap, bool moveToScrapyardLocation) {
  auto it = _poolObjectsByInstance.find(node.GetInstanceID());
  if (it == _poolObjectsByInstance.end()) {
    engine::Log::Warning("Object is not registered", &node);
    return;
  }
  // Held here: the push may drop it from the registry.
  std::shared_ptr<PoolObject> poolObject = it->second;
  poolObject->ReturnToPool(moveToHeap ? _poolHeap.Get() : nullptr, moveToScrapyardLocation);
}

void PoolManager::Push(PoolObject& poolObject, bool moveToHeap, bool moveToScrapyardLocation) {
  // Keeps the object alive through the push, which may drop the registry's reference. The object
  // must already be owned by a shared_ptr.
  auto keep = poolObject.shared_from_this();
  poolObject.ReturnToPool(moveToHeap ? _poolHeap.Get() : nullptr, moveToScrapyardLocation);
}

void PoolManager::Clear(bool destroyObjectsInHeap) {
  // Copies in use lose their registry entry, so pushing one by node now only warns. Pushing its
  // PoolObject still deactivates and parks it.
  _poolObjectsByInstance.clear();
  _stacksByOriginal.clear();
  engine::Transform* heap = _poolHeap.Get();
  if (!destroyObjectsInHeap || !heap) return;
  // Destruction waits for the end of the frame, so the child count and indices hold still while
  // the loop counts up.
  for (int i = 0; i < heap->GetChildCount(); ++i) engine::Destroy(&heap->GetChild(i)->GetNode());
}

bool PoolManager::IsObjectRegistered(const engine::Node& original) const {
  return _poolObjectsByInstance.contains(original.GetInstanceID());
}

// An existing stack is only topped up: with 10 wanted and 4 waiting, 6 are added; with 10 or more
// waiting, none. Its capacity stays as it was, because the entry's Capacity counts only when the
// stack is created here.
void PoolManager::PreloadEntry(const PoolPreloadData& entry, bool moveToHeap, bool keepAcrossSceneLoads,
                               bool moveToScrapyardLocation) {
  engine::Transform* heap = moveToHeap ? _poolHeap.Get() : nullptr;
  auto it = _stacksByOriginal.find(entry.Original.GetInstanceID());
  if (it != _stacksByOriginal.end()) {
    const int waiting = it->second->GetObjectCount();
    if (waiting < entry.ObjectCount)
      it->second->FillStack(entry.ObjectCount - waiting, heap, keepAcrossSceneLoads, moveToScrapyardLocation);
    return;
  }
  CreateStack(entry.Original, entry.Capacity, entry.ObjectCount)
      ->FillStack(entry.ObjectCount, heap, keepAcrossSceneLoads, moveToScrapyardLocation);
}

void PoolManager::PreloadStacks(std::span<const PoolPreloadData> preloadData, bool moveToHeap,
                                bool keepAcrossSceneLoads, bool moveToScrapyardLocation) {
  for (const PoolPreloadData& entry : preloadData)
    PreloadEntry(entry, moveToHeap, keepAcrossSceneLoads, moveToScrapyardLocation);
}

// The list is taken by value because the routine reads it between steps, when the caller's own
// list may be gone. The manager must outlive the routine too.
core::Enumerator PoolManager::PreloadStacksAsync(std::vector<PoolPreloadData> preloadData, bool moveToHeap,
                                                 bool keepAcrossSceneLoads, bool moveToScrapyardLocation) {
  for (const PoolPreloadData& entry : preloadData) {
    PreloadEntry(entry, moveToHeap, keepAcrossSceneLoads, moveToScrapyardLocation);
    co_yield nullptr;
  }
}

}  // namespace toolkit
