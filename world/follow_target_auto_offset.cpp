#include "world/follow_target_auto_offset.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "world/character_control.h"

namespace world {

glm::vec3 SlerpVector(const glm::vec3& from, const glm::vec3& to, float t) {
  t = std::clamp(t, 0.f, 1.f);
  if (t <= 0.f) return from;
  if (t >= 1.f) return to;
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  // Without a direction at one end there is no angle to turn through.
  if (fromLength <= engine::kNormalizeEpsilon || toLength <= engine::kNormalizeEpsilon) return from + (to - from) * t;
  const glm::vec3 a = from / fromLength;
  const glm::vec3 b = to / toLength;
  const float cosine = std::clamp(glm::dot(a, b), -1.f, 1.f);
  const float angle = std::acos(cosine);
  const float length = fromLength + (toLength - fromLength) * t;
  if (angle <= 1e-6f) return (a + (b - a) * t) * length;
  // Opposite directions leave the plane open: turn about any axis at right angles to the start.
  glm::vec3 axis = glm::cross(a, b);
  if (glm::length(axis) <= engine::kNormalizeEpsilon) {
    axis = glm::cross(a, std::abs(a.x) < 0.9f ? engine::kRight : engine::kUp);
  }
  const glm::quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
  return (turn * a) * length;
}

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
  const float t = GetEngine().GetTime().deltaTime * kFollowSpeed;
  camera.SetPosition(SlerpVector(camera.GetPosition(), goal, t));
}

}  // namespace world
