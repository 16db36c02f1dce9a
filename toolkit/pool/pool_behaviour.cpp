/*
 * Ties the enabled flag to the pool hooks: it goes on before OnActivate and off only after
 * OnDeactivate.
 */
#include "toolkit/pool/pool_behaviour.h"

namespace toolkit {

void PoolBehaviour::Initialize(const std::shared_ptr<PoolObject>& poolObject) {
  _poolObject = poolObject;
  SetEnabled(false);
  OnInitialize();
}

void PoolBehaviour::Activate() {
  SetEnabled(true);
  OnActivate();
}

void PoolBehaviour::Deactivate() {
  OnDeactivate();
  SetEnabled(false);
}

}  // namespace toolkit
