/*
 * Stands in for the real pool without keeping copies: popping builds and places a new one, pushing
 * destroys it, and preloading does nothing.
 */
#include "toolkit/pool/fake_pool_manager.h"

#include "engine/world.h"
#include "toolkit/transform_extensions.h"
#include "toolkit/pool/pool_object_stack.h"

namespace toolkit {

std::shared_ptr<PoolObject> FakePoolManager::Pop(const PoolOriginal& original, const glm::vec3& localPosition,
                                                 engine::Transform* parent, bool activate) {
  // Nothing here keeps this stack after the return, and the pool object refers to it weakly, so a
  // later ReturnToPool finds no stack and merely deactivates and parks the copy.
  auto stack = PoolObjectStack::Create(original, 1, 1);
  auto poolObject = PoolObject::Create(stack);
  if (engine::Node* node = poolObject->GetInstance()) {
    engine::Transform& transform = node->GetTransform();
    // A destroyed parent is passed over without a message, and the copy stays where it was made.
    if (parent && parent->IsAlive()) transform.SetParent(parent);
    TransformExtensions::Reset(transform);
    transform.SetLocalPosition(localPosition);
  }
  if (activate) poolObject->Activate();
  return poolObject;
}

std::shared_ptr<PoolObject> FakePoolManager::Pop(const PoolOriginal& original) {
  return Pop(original, glm::vec3(0.f), nullptr, true);
}

std::shared_ptr<PoolObject> FakePoolManager::Pop(const PoolOriginal& original, bool activate) {
  return Pop(original, glm::vec3(0.f), nullptr, activate);
}

void FakePoolManager::Push(engine::Node& node, bool, bool) { engine::DestroyImmediate(&node); }

void FakePoolManager::Push(PoolObject& poolObject, bool, bool) {
  engine::DestroyImmediate(poolObject.GetInstance());
}

namespace {
core::Enumerator EndAtOnce() { co_return; }
}  // namespace

// Callers still get a routine they can step; it ends without yielding.
core::Enumerator FakePoolManager::PreloadStacksAsync(std::vector<PoolPreloadData>, bool, bool, bool) {
  return EndAtOnce();
}

}  // namespace toolkit
