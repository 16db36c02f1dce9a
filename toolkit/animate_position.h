#pragma once

#include <glm/vec3.hpp>

#include "engine/animation/animation_curve.h"
#include "engine/behaviour.h"
#include "engine/field_binder.h"

namespace toolkit {

// Moves the node along three curves (one per world axis) around the world position it had before its first
// frame: the curves are read at timer x _speed + _offset and scaled by _scale.
class AnimatePosition : public engine::Behaviour {
 public:
  engine::AnimationCurve _PositionX;
  engine::AnimationCurve _PositionY;
  engine::AnimationCurve _PositionZ;
  float _speed = 1.f;
  float _offset = 0.f;
  float _scale = 1.f;
  // Seconds of game time since the first frame.
  float timer = 0.f;
  glm::vec3 _StartPosition{0.f};

 protected:
  void OnStart() override;
  void Update() override;
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace toolkit
