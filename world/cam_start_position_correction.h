#pragma once

#include <glm/glm.hpp>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// On the main camera: puts it at a fixed world angle, a distance back from a target along its view.
class CamStartPositionCorrection final : public engine::Behaviour {
 public:
  // The spawn point to look at.
  engine::Ref<engine::Node> Target;
  // Euler angles in degrees.
  glm::vec3 GlobalConstantRotation{0.f};
  float DistanceFromChar = 0.f;

  // The camera takes the rotation, then stands DistanceFromChar behind Target along its new forward. Without
  // a target it only turns.
  void CorrectPos();

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace world
