/*
 * Walks a heroine by root motion: the animator supplies the movement, and this code snaps it to
 * the navigation mesh, turns her toward the next path corner and feeds parameters back.
 * CharacterAtticAI chooses the point and calls MoveTo, which sets the walk id; Update has the AI
 * replace that id once she is near. The height change between OnAnimatorMove calls is condensed
 * into a small counter that drives the vertical movement parameter.
 */
#include "attic/heroines/character_attic_agent.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/scenes/layers.h"
#include "attic/heroines/character_attic_ai.h"
#include "engine/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/node.h"
#include "engine/vector_math.h"

namespace attic {

namespace {
// Seconds over which she turns toward the path and a stuck walker is lifted.
constexpr float kAgentSmoothTime = 0.1f;
constexpr float kAgentLiftHeight = 0.05f;
constexpr float kAgentSampleDistance = 1.0f;
constexpr float kAgentVerticalThreshold = 0.001f;
}  // namespace

int CharacterAtticAgent::AtticAreaMask() { return app::Layers::Navigation.LayerIndex(); }

CharacterAtticAI* CharacterAtticAgent::AI() const { return _characterAtticAi.Get(); }

void CharacterAtticAgent::OnCreate() {
  if (auto* animator = GetNode().GetComponent<engine::Animator>())
    _animator = engine::Ref<engine::Animator>::FromThis(animator);
  // Gives the first height comparison its start value; from 0, a model standing higher would count
  // as climbing.
  _oldY = GetTransform().GetPosition().y;
}

void CharacterAtticAgent::OnStart() {
  if (auto* ai = GetNode().GetComponentInParent<CharacterAtticAI>(true))
    _characterAtticAi = engine::Ref<CharacterAtticAI>::FromThis(ai);
}

void CharacterAtticAgent::MoveTo(const glm::vec3&) { SetAnimationID(kWalkAnimationId); }

void CharacterAtticAgent::SetAnimationID(int id) {
  if (engine::Animator* animator = _animator.Get()) animator->SetInteger(kAnimationId, id);
}

void CharacterAtticAgent::SetIfCanLeavePoi(bool canLeave) {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(kCanLeavePoi, canLeave);
}

glm::vec3 CharacterAtticAgent::GetPoint() const {
  const glm::vec3 position = GetTransform().GetPosition();
  const CharacterAtticAI* ai = _characterAtticAi.Get();
  const PointOfInterest* point = ai ? ai->CurrentPoi() : nullptr;
  std::vector<glm::vec3> corners;
  if (point)
    engine::nav::NavMesh::CalculatePath(position, point->GetTransform().GetPosition(), AtticAreaMask(), corners);
  if (corners.empty()) return {0.0f, position.y, 0.0f};
  // The path starts at her own position, so its second corner is the next one to walk to; a lone
  // corner is the fallback.
  glm::vec3 target = corners.size() > 1 ? corners[1] : corners[0];
  // Levelled to her height so that the look rotation does not tip her on slopes.
  target.y = position.y;
  return target;
}

void CharacterAtticAgent::Update() {
  CharacterAtticAI* ai = _characterAtticAi.Get();
  const PointOfInterest* point = ai ? ai->CurrentPoi() : nullptr;
  if (!point) return;
  engine::Transform& transform = GetTransform();
  const glm::vec3 position = transform.GetPosition();
  // Comes before the velocity test so that a heroine standing still at her point also gets its
  // animation.
  if (glm::distance(position, point->GetTransform().GetPosition()) < kArriveDistance) ai->UpdateAnimationID();
  const engine::Animator* animator = _animator.Get();
  if (!animator || animator->GetVelocity() == glm::vec3(0.0f)) return;
  const glm::vec3 toward = GetPoint() - position;
  // Standing on the target gives no direction: she keeps her rotation.
  if (glm::dot(toward, toward) < 1e-8f) return;
  const float dt = engine::Engine::Current().GetTime().deltaTime;
  // A frame of 0.02 s covers 0.02 / 0.1 = 0.2 of the remaining turn; the cap lets a frame of 0.1 s
  // or longer finish it without overshooting.
  transform.SetRotation(glm::slerp(transform.GetRotation(), engine::LookRotation(toward), std::min(1.0f, dt / kAgentSmoothTime)));
}

void CharacterAtticAgent::OnAnimatorMove(engine::Animator& animator) {
  engine::Transform& transform = GetTransform();
  // Without a mesh position in reach she is not moved, but the height tracking below still runs.
  if (auto sampled = engine::nav::NavMesh::SamplePosition(animator.GetRootPosition(), kAgentSampleDistance, AtticAreaMask())) {
    const glm::vec3 before = transform.GetPosition();
    transform.SetPosition(*sampled);
    // An unchanged position while the walk id is set counts as being stuck, and she is raised a
    // little: at 0.02 s by 0.05 * 0.2 = 0.01. Other animations may stand still without this.
    if (transform.GetPosition() == before && animator.GetInteger(kAnimationId) == kWalkAnimationId) {
      const float dt = engine::Engine::Current().GetTime().deltaTime;
      transform.SetPosition(glm::mix(before, before + glm::vec3(0.0f, kAgentLiftHeight, 0.0f), dt / kAgentSmoothTime));
    }
  }
  const float y = transform.GetPosition().y;
  const float dy = y - _oldY;
  // Moving one step per call smooths the parameter: three rising calls followed by level ones give
  // 1, 2, 3, 2, 1, 0. Height changes of up to 0.001 count as level.
  if (dy > kAgentVerticalThreshold && _verticalCounter < kVerticalCounterLimit)
    ++_verticalCounter;
  else if (dy < -kAgentVerticalThreshold && _verticalCounter > -kVerticalCounterLimit)
    --_verticalCounter;
  else if (_verticalCounter != 0)
    _verticalCounter += _verticalCounter > 0 ? -1 : 1;
  animator.SetFloat(kVerticalMovement, static_cast<float>(_verticalCounter));
  _oldY = y;
}

}  // namespace attic
