/*
 * Makes a node follow a target by reading its own position, replacing the chosen axes and writing
 * it back, so the other axes keep their current values.
 */
#include "toolkit/constrain.h"

#include "engine/transform.h"

namespace toolkit {

void Constrain::Update() {
  const engine::Node* target = Constrain_to.Get();
  if (!target) return;
  const engine::Transform& to = target->GetTransform();
  // The offset is added in world axes and does not turn with the target. With the target at (5, 2,
  // 1), offset (0, 1, 0) and only Y_axis set, the node's y becomes 3.
  const glm::vec3 goal = to.GetPosition() + Constrain_offset;
  _pos = GetTransform().GetPosition();
  if (X_axis) _pos.x = goal.x;
  if (Y_axis) _pos.y = goal.y;
  if (Z_axis) _pos.z = goal.z;
  GetTransform().SetPosition(_pos);
  if (Constrain_rotation) GetTransform().SetRotation(to.GetRotation());
}

void Constrain::DeclareFields(engine::FieldSink& f) {
  f("Constrain_to", Constrain_to);
  f("X_axis", X_axis);
  f("Y_axis", Y_axis);
  f("Z_axis", Z_axis);
  f("Constrain_offset", Constrain_offset);
  f("Constrain_rotation", Constrain_rotation);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace toolkit
