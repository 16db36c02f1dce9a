/*
 * Moves an arriving heroine onto a point of interest and gives a leaving one the rotation of its
 * exit point, each if its flag is set. The animator state behaviours call both methods; the exit
 * transform is looked up once, from the point on the same node. A timed arrival runs as a routine
 * that blends her from her starting pose to the point's pose over several frames.
 */
#include "attic/heroines/attic_character_adjustment.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "attic/heroines/character_attic_agent.h"
#include "attic/heroines/point_of_interest.h"
#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/routines/routine_runner.h"

namespace attic {

void AtticCharacterAdjustment::DeclareFields(engine::FieldSink& f) {
  f("_adjustOnEnter", _adjustOnEnter);
  f("_adjustOnExit", _adjustOnExit);
  f("_onEnterAdjustmentTime", _onEnterAdjustmentTime);
  engine::Behaviour::DeclareFields(f);
}

void AtticCharacterAdjustment::OnCreate() {
  if (auto* point = GetNode().GetComponent<PointOfInterest>(); point && point->ExitPoint())
    _exitPoint = engine::Ref<engine::Transform>::FromThis(point->ExitPoint());
}

void AtticCharacterAdjustment::AdjustOnEnter(CharacterAtticAgent& agent) {
  if (!_adjustOnEnter) return;
  engine::Transform& heroine = agent.GetTransform();
  // Placing her at once here also keeps a zero time out of the division in Glide.
  if (_onEnterAdjustmentTime <= 0.0f) {
    heroine.SetPosition(GetTransform().GetPosition());
    heroine.SetRotation(GetTransform().GetRotation());
    return;
  }
  StartRoutine(Glide(engine::Ref<engine::Transform>::FromThis(&heroine)));
}

engine::Coroutine AtticCharacterAdjustment::Glide(engine::Ref<engine::Transform> heroine) {
  engine::Transform* start = heroine.Get();
  if (!start) co_return;
  const glm::vec3 fromPosition = start->GetPosition();
  const glm::quat fromRotation = start->GetRotation();
  float time = 0.0f;
  while (time < _onEnterAdjustmentTime) {
    // The heroine can be destroyed between frames, so the reference is resolved again after each
    // wait and the routine ends if she is gone.
    engine::Transform* transform = heroine.Get();
    if (!transform) co_return;
    time += engine::Engine::Current().GetTime().deltaTime;
    // The cap keeps the last step from overshooting: with a time of 0.5 and frames of 0.2 the
    // fractions are 0.4, 0.8 and 1.0 instead of 1.2.
    const float fraction = std::min(1.0f, time / _onEnterAdjustmentTime);
    transform->SetPosition(glm::mix(fromPosition, GetTransform().GetPosition(), fraction));
    transform->SetRotation(glm::slerp(fromRotation, GetTransform().GetRotation(), fraction));
    co_await engine::NextFrame{};
  }
}

void AtticCharacterAdjustment::AdjustOnExit(CharacterAtticAgent& agent) {
  if (!_adjustOnExit) return;
  const engine::Transform* exit = _exitPoint.Get();
  if (!exit) {
    engine::Log::Error("Requested exit point is null!");
    return;
  }
  agent.GetTransform().SetRotation(exit->GetRotation());
}

}  // namespace attic
