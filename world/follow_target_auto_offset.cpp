/*
 * Moves the camera each frame toward a goal computed from the heroine's position and the camera's
 * own forward direction; while no agent is registered the camera stays put.
 */
#include "world/follow_target_auto_offset.h"

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "world/character_control.h"

namespace world {

void FollowTargetAutoOffset::DeclareFields(engine::FieldSink& f) {
  f("_offset", _offset);
  f("_distToChar", _distToChar);
  core::di::SceneObject::DeclareFields(f);
}

void FollowTargetAutoOffset::Update() {
  if (!CharacterControl || !CharacterControl->HasAnyAgentregistered()) return;
  engine::Transform& camera = GetTransform();
  const glm::vec3 goal =
      CharacterControl->CharWorldPosition() - engine::Normalized(camera.Forward()) * _distToChar + _offset;
  // Scales with frame time: 0.02 s gives 0.5, half the way, and 0.04 s gives 1.
  const float t = GetEngine().GetTime().deltaTime * kFollowSpeed;
  camera.SetPosition(engine::SlerpVec(camera.GetPosition(), goal, t));
}

}  // namespace world
