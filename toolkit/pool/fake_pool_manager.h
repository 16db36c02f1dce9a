#pragma once

#include "toolkit/pool/i_pool_manager.h"
#include "toolkit/pool/pool_object.h"

namespace toolkit {

// A pool that pools nothing: every pop is a fresh copy, every push destroys the node at once.
class FakePoolManager final : public IPoolManager {
 public:
  using IPoolManager::Pop;
  // A fresh copy placed like a pooled one; its pool behaviours are not initialised.
  std::shared_ptr<PoolObject> Pop(const PoolOriginal& original, const glm::vec3& localPosition,
                                  engine::Transform* parent, bool activate) override;
  std::shared_ptr<PoolObject> Pop(const PoolOriginal& original) override;
  std::shared_ptr<PoolObject> Pop(const PoolOriginal& original, bool activate) override;
  void Push(engine::Node& node, bool moveToHeap, bool moveToScrapyardLocation) override;
  void Push(PoolObject& poolObject, bool moveToHeap, bool moveToScrapyardLocation) override;
  void Clear(bool) override {}
  bool IsObjectRegistered(const engine::Node&) const override { return true; }
  void PreloadStacks(std::span<const PoolPreloadData>, bool, bool, bool) override {}
  core::Enumerator PreloadStacksAsync(std::vector<PoolPreloadData> preloadData, bool moveToHeap,
                                      bool keepAcrossSceneLoads, bool moveToScrapyardLocation) override;
};

}  // namespace toolkit
