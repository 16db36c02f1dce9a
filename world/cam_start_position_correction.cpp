/*
 * Aims the camera at a fixed world angle and backs it away from the target.
 */
#include "world/cam_start_position_correction.h"

#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/transform.h"
#include "engine/vector_math.h"

namespace world {

void CamStartPositionCorrection::DeclareFields(engine::FieldSink& f) {
  f("Target", Target);
  f("GlobalConstantRotation", GlobalConstantRotation);
  f("DistanceFromChar", DistanceFromChar);
  engine::Behaviour::DeclareFields(f);
}

void CamStartPositionCorrection::CorrectPos() {
  engine::Transform& camera = GetTransform();
  // Set before the position, which is computed from the forward this rotation gives.
  camera.SetRotation(engine::Euler(GlobalConstantRotation));
  engine::Node* target = Target.Get();
  if (!target) return;
  // For a target at (0, 0, 10), forward (0, 0, 1) and distance 4, the camera lands at (0, 0, 6).
  camera.SetPosition(target->GetTransform().GetPosition() - engine::Normalized(camera.Forward()) * DistanceFromChar);
}

}  // namespace world
