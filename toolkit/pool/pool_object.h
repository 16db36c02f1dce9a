#pragma once

#include <memory>
#include <vector>

#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "toolkit/pool/pool_behaviour.h"
#include "toolkit/pool/pool_original.h"

namespace toolkit {

class PoolObjectStack;

// One copy made by a pool: its node, its stack, and the pool behaviours of its tree. Waiting in its stack
// (Active false) or handed out (Active true when popped with activation).
class PoolObject : public std::enable_shared_from_this<PoolObject> {
  struct Key {};

 public:
  // Made by a stack: copies the stack's original (not activated, parented or moved).
  PoolObject(Key, const std::shared_ptr<PoolObjectStack>& stack);
  static std::shared_ptr<PoolObject> Create(const std::shared_ptr<PoolObjectStack>& stack);

  engine::Event<PoolObject&> Deactivated;

  bool IsActive() const { return _active; }
  const PoolOriginal& GetOriginal() const { return _original; }
  // The copy; null when it could not be made or is destroyed.
  engine::Node* GetInstance() const { return _instance.Get(); }
  // The copy's instance id, kept after it is destroyed; 0 when no copy was made.
  int GetInstanceID() const { return _instanceId; }
  bool IsInstanceAlive() const { return _instance.IsAlive(); }

  // Tells every pool behaviour of the copy that it was made.
  void Initialize();
  void Activate();
  // Deactivated is raised after the behaviours were told.
  void Deactivate();
  // Back into the stack, unless the object is not handed out (so it never waits twice). When its pool has
  // forgotten the stack (Clear), the copy is still deactivated and parked, and waits nowhere.
  void ReturnToPool(engine::Transform* poolHeap, bool moveToScrapyardLocation);

 private:
  template <class F>
  void ForEachBehaviour(F&& f);

  bool _active = false;
  // Weak: the stack holds its waiting objects, and a pool that forgets a stack must free it.
  std::weak_ptr<PoolObjectStack> _stack;
  PoolOriginal _original;
  engine::Ref<engine::Node> _instance;
  int _instanceId = 0;
  std::vector<engine::Ref<PoolBehaviour>> _cachedComponents;
};

}  // namespace toolkit
