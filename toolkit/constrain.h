#pragma once

#include <glm/vec3.hpp>

#include "engine/behaviour.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/object.h"

namespace toolkit {

// Every frame, copies the chosen world axes of a target's position (plus an offset) onto the node, and
// optionally the target's world rotation. Nothing happens while the target is missing.
class Constrain : public engine::Behaviour {
 public:
  engine::Ref<engine::Node> Constrain_to;
  bool X_axis = false;
  bool Y_axis = false;
  bool Z_axis = false;
  glm::vec3 Constrain_offset{0.f};
  bool Constrain_rotation = false;

 protected:
  void Update() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  glm::vec3 _pos{0.f};
};

}  // namespace toolkit
