#pragma once

#include <vector>

#include "engine/behaviour.h"

namespace engine {

// A scene's rows of the trigger layer matrix (Physics::SetLayerCollision): when created, `layer` meets exactly
// the layers of `meets` and no other.
class LayerCollisionRules final : public Behaviour {
 public:
  int layer = 0;
  std::vector<int> meets;

 protected:
  void DeclareFields(FieldSink& f) override;
  void OnCreate() override;
};

}  // namespace engine
