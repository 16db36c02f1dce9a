/*
 * Sets the collision rule between one layer and each of the 32 layers when the behaviour is
 * created.
 */
#include "engine/layer_collision_rules.h"

#include <algorithm>

#include "engine/field_binder.h"
#include "engine/physics.h"

namespace engine {

void LayerCollisionRules::DeclareFields(FieldSink& f) {
  f("layer", layer);
  f("meets", meets);
  Behaviour::DeclareFields(f);
}

void LayerCollisionRules::OnCreate() {
  // Layers missing from `meets` are set to false rather than skipped, so an empty list clears the
  // row.
  for (int other = 0; other < 32; ++other)
    Physics::SetLayerCollision(layer, other, std::find(meets.begin(), meets.end(), other) != meets.end());
}

}  // namespace engine
