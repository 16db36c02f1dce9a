#pragma once

#include "engine/behaviour.h"
#include "engine/field_binder.h"

namespace engine {

// The projected-shadow renderer as data: a shadow texture rendered from the layers of its culling mask and
// projected onto the ground below its node. Nothing is drawn; scripts switch it and set the mask.
class ShadowProjector final : public Behaviour {
 public:
  // Layers drawn into the shadow texture: bit n for layer n; -1 is every layer.
  int cullingMask = -1;

 protected:
  void DeclareFields(FieldSink& f) override {
    f("cullingMask", cullingMask);
    Behaviour::DeclareFields(f);
  }
};

}  // namespace engine
