/*
 * Makes one copy of a stack's original, collects the pool behaviours in its tree and passes pool
 * events on to them. The active flag decides whether a return does anything.
 */
#include "toolkit/pool/pool_object.h"

#include "toolkit/pool/pool_object_stack.h"

namespace toolkit {

PoolObject::PoolObject(Key, const std::shared_ptr<PoolObjectStack>& stack)
    : _stack(stack), _original(stack->GetOriginal()) {
  engine::Node* copy = _original.Instantiate();
  if (!copy) return;
  _instance = engine::Ref<engine::Node>::FromThis(copy);
  // Stored now because the registry must still find its entry by id after the node is destroyed.
  _instanceId = copy->GetInstanceID();
  for (PoolBehaviour* behaviour : copy->GetComponentsInChildren<PoolBehaviour>(true))
    _cachedComponents.push_back(engine::Ref<PoolBehaviour>::FromThis(behaviour));
}

std::shared_ptr<PoolObject> PoolObject::Create(const std::shared_ptr<PoolObjectStack>& stack) {
  // Initialize needs shared_from_this, which works only once this shared_ptr owns the object, so
  // the constructor cannot call it.
  return std::make_shared<PoolObject>(Key{}, stack);
}

template <class F>
void PoolObject::ForEachBehaviour(F&& f) {
  // A behaviour destroyed meanwhile (or with its node) is passed over.
  for (const auto& ref : _cachedComponents)
    if (PoolBehaviour* behaviour = ref.Get()) f(*behaviour);
}

void PoolObject::Initialize() {
  auto self = shared_from_this();
  ForEachBehaviour([&](PoolBehaviour& b) { b.Initialize(self); });
}

void PoolObject::Activate() {
  // Set before the behaviours run, so a hook that asks IsActive sees the new state.
  _active = true;
  ForEachBehaviour([](PoolBehaviour& b) { b.Activate(); });
}

void PoolObject::Deactivate() {
  _active = false;
  ForEachBehaviour([](PoolBehaviour& b) { b.Deactivate(); });
  Deactivated.Raise(*this);
}

void PoolObject::ReturnToPool(engine::Transform* poolHeap, bool moveToScrapyardLocation) {
  // A second return in a row stops here, as the first cleared the flag.
  if (!_active) return;
  if (auto stack = _stack.lock()) {
    stack->Push(*this, poolHeap, moveToScrapyardLocation);
    return;
  }
  Deactivate();
  if (engine::Node* node = GetInstance()) PoolObjectStack::Park(*node, poolHeap, moveToScrapyardLocation);
}

}  // namespace toolkit
