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
  timer += GetEngine().GetTime().deltaTime;
}

}  // namespace toolkit
