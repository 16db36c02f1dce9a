#pragma once

#include <memory>

#include "engine/behaviour.h"

namespace toolkit {

class PoolObject;

// Base of components that want to know when their pooled node is made, handed out and given back. Disabled
// while the node waits in its pool.
class PoolBehaviour : public engine::Behaviour {
 public:
  // The pool object of the node; null once the pool let go of it.
  std::shared_ptr<PoolObject> GetPoolObject() const { return _poolObject.lock(); }

 protected:
  virtual void OnInitialize() = 0;
  virtual void OnActivate() = 0;
  virtual void OnDeactivate() = 0;

 private:
  friend class PoolObject;
  void Initialize(const std::shared_ptr<PoolObject>& poolObject);
  void Activate();
  void Deactivate();

  std::weak_ptr<PoolObject> _poolObject;
};

}  // namespace toolkit
