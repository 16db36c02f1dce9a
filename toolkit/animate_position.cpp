/*
 * Sets the position afresh from the stored start on every update instead of adding to the current
 * one, so no error builds up and a position set elsewhere is overwritten on the next update.
 */
#include "toolkit/animate_position.h"

#include "engine/engine.h"
#include "engine/transform.h"

namespace toolkit {

void AnimatePosition::OnStart() { _StartPosition = GetTransform().GetPosition(); }

void AnimatePosition::Update() {
  const float t = timer * _speed + _offset;
  GetTransform().SetPosition(_StartPosition +
                             glm::vec3(_PositionX.Evaluate(t) * _scale, _PositionY.Evaluate(t) * _scale,
                                       _PositionZ.Evaluate(t) * _scale));
  // Advanced after use, so with timer at zero the first update reads the curves at _offset.
  timer += GetEngine().GetTime().deltaTime;
}

void AnimatePosition::DeclareFields(engine::FieldSink& f) {
  f("_PositionX", _PositionX);
  f("_PositionY", _PositionY);
  f("_PositionZ", _PositionZ);
  f("_speed", _speed);
  f("_offset", _offset);
  f("_scale", _scale);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace toolkit
