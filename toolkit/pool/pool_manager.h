#pragma once

#include <memory>
#include <unordered_map>

#include "toolkit/pool/i_pool_manager.h"
#include "toolkit/pool/pool_object.h"
#include "toolkit/pool/pool_object_stack.h"

namespace toolkit {

// The object pool: one stack per template, and every copy it made by the copy's instance id. Waiting copies
// park under the inactive holder "PoolHeap" (kept across scene loads, at (0, 0, -1000)), which hides them;
// the pool never switches a copy's own active flag. Main thread only.
class PoolManager final : public IPoolManager {
 public:
  static constexpr int DefaultStackCapacity = 100;
  static constexpr int DefaultStackSize = 0;
  static constexpr const char* kHeapName = "PoolHeap";

  // Creates the holder in the current world.
  PoolManager();
  PoolManager(const PoolManager&) = delete;
  PoolManager& operator=(const PoolManager&) = delete;

  using IPoolManager::Pop;
  std::shared_ptr<PoolObject> Pop(const PoolOriginal& original, const glm::vec3& localPosition,
                                  engine::Transform* parent, bool activate) override;
  std::shared_ptr<PoolObject> Pop(const PoolOriginal& original) override;
  std::shared_ptr<PoolObject> Pop(const PoolOriginal& original, bool activate) override;
  // A node this pool did not make gets the warning "Object is not registered".
  void Push(engine::Node& node, bool moveToHeap, bool moveToScrapyardLocation) override;
  void Push(PoolObject& poolObject, bool moveToHeap, bool moveToScrapyardLocation) override;
  // Forgets every stack and copy; with the flag, the copies waiting under the holder are destroyed (at the
  // end of the frame). Copies in use elsewhere are left alone.
  void Clear(bool destroyObjectsInHeap) override;
  bool IsObjectRegistered(const engine::Node& original) const override;
  // Tops each template's waiting copies up to the entry's count (copies in use do not count).
  void PreloadStacks(std::span<const PoolPreloadData> preloadData, bool moveToHeap, bool keepAcrossSceneLoads,
                     bool moveToScrapyardLocation) override;
  core::Enumerator PreloadStacksAsync(std::vector<PoolPreloadData> preloadData, bool moveToHeap,
                                      bool keepAcrossSceneLoads, bool moveToScrapyardLocation) override;

  // The holder; null once its world is gone.
  engine::Transform* GetPoolHeap() const { return _poolHeap.Get(); }

 private:
  std::shared_ptr<PoolObjectStack> CreateStack(const PoolOriginal& original, int stackCapacity,
                                               int preloadObjectCount);
  void PreloadEntry(const PoolPreloadData& entry, bool moveToHeap, bool keepAcrossSceneLoads,
                    bool moveToScrapyardLocation);
  void Register(const std::shared_ptr<PoolObject>& poolObject);

  engine::Ref<engine::Transform> _poolHeap;
  std::unordered_map<int, std::shared_ptr<PoolObjectStack>> _stacksByOriginal;
  std::unordered_map<int, std::shared_ptr<PoolObject>> _poolObjectsByInstance;
};

}  // namespace toolkit
