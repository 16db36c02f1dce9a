/*
 * Holds the shared pool in a function-local static, so it is built on demand.
 */
#include "toolkit/pool/pool_manager_singleton.h"

namespace toolkit {
namespace {

std::shared_ptr<PoolManager>& PoolManagerSlot() {
  static std::shared_ptr<PoolManager> instance;
  return instance;
}

}  // namespace

std::shared_ptr<PoolManager> PoolManagerSingleton::SharedInstance() {
  auto& instance = PoolManagerSlot();
  // A null holder means the pool's world is gone. Pointers handed out earlier keep the old pool,
  // not the new one.
  if (!instance || !instance->GetPoolHeap()) instance = std::make_shared<PoolManager>();
  return instance;
}

PoolManager& PoolManagerSingleton::Instance() { return *SharedInstance(); }

void PoolManagerSingleton::ResetInstance() { PoolManagerSlot().reset(); }

}  // namespace toolkit
