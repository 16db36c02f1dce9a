/*
 * Drives one heroine's cycle of staying and walking. Injection spawns her model below this node
 * and starts a short wait; Update counts the timer down and, once it is over, rolls whether she
 * may leave or stays longer. The leave permission goes to the animator, and the exit of the
 * point's state machine calls NextPoi, which takes a point, starts the walk and sets a new stay
 * time.
 */
#include "attic/heroines/character_attic_ai.h"

#include "attic/heroines/character_attic_agent.h"
#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/templates.h"

namespace attic {

void CharacterAtticAI::DeclareFields(engine::FieldSink& f) {
  f("_characterType", _characterType);
  SceneObject::DeclareFields(f);
}

CharacterAtticAgent* CharacterAtticAI::Agent() const { return _characterAtticAgent.Get(); }

void CharacterAtticAI::OnInjected() {
  engine::Node* prefab =
      PlayerModel ? PlayerModel->GetCharacterPrefab(_characterType, world::CharacterPlace::Attic) : nullptr;
  if (!prefab) return;
  engine::Node* model = engine::Instantiate(*prefab, &GetNode());
  if (!model) return;
  PlayerModel->AddAtticCharacterObject(_characterType, *model);
  engine::Transform& transform = model->GetTransform();
  transform.SetLocalPosition(glm::vec3(0.0f));
  transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (auto* agent = GetNode().GetComponentInChildren<CharacterAtticAgent>(true))
    _characterAtticAgent = engine::Ref<CharacterAtticAgent>::FromThis(agent);
  _timer = kFirstWait;
}

PointOfInterestController* CharacterAtticAI::Controller() {
  if (!PoiController && Container)
    PoiController = engine::Ref<PointOfInterestController>::FromThis(Container->TryResolve<PointOfInterestController>().get());
  return PoiController.Get();
}

void CharacterAtticAI::StartStay(const PointOfInterest& point) {
  _timer = static_cast<float>(engine::Engine::Current().GetRandom().Range(point.TimerMin(), point.TimerMax()));
}

void CharacterAtticAI::Update() {
  CharacterAtticAgent* agent = _characterAtticAgent.Get();
  if (!agent) return;
  _timer -= engine::Engine::Current().GetTime().deltaTime;
  if (_timer >= 0.0f) return;
  PointOfInterest* point = _currentPoi.Get();
  if (!point) {
    // She holds no point yet, so the permission lets the animator move on and ask NextPoi for one.
    // The timer stays below zero, so this repeats each frame until NextPoi resets it.
    agent->SetIfCanLeavePoi(true);
    return;
  }
  const int roll = engine::Engine::Current().GetRandom().Range(0, 100);
  // With a leave percentage of 30, a roll of 29 lets her go and a roll of 30 starts another stay;
  // 0 keeps her there.
  if (point->LeavePercentage() > static_cast<float>(roll))
    agent->SetIfCanLeavePoi(true);
  else
    StartStay(*point);
}

void CharacterAtticAI::NextPoi() {
  CharacterAtticAgent* agent = _characterAtticAgent.Get();
  PointOfInterestController* controller = Controller();
  PointOfInterest* candidate = controller ? controller->NextPointOfInterest(_characterType) : nullptr;
  PointOfInterest* current = _currentPoi.Get();
  if (candidate) {
    // The old point gives her up before the new one takes her, so she is not entered at both.
    // Without a candidate she keeps the old point and the code below starts a fresh stay there.
    if (current) current->Character(nullptr);
    _currentPoi = engine::Ref<PointOfInterest>::FromThis(candidate);
    current = candidate;
  }
  if (!current) {
    // Nothing free and nothing held: she idles and asks again when the next second is over.
    _timer = kFirstWait;
    return;
  }
  current->Character(agent);
  if (agent) {
    agent->MoveTo(current->GetTransform().GetPosition());
    // Withdraws the permission given in Update; left set, it would let the animator leave the next
    // point before her stay is over.
    agent->SetIfCanLeavePoi(false);
  }
  StartStay(*current);
}

void CharacterAtticAI::UpdateAnimationID() {
  PointOfInterest* point = _currentPoi.Get();
  CharacterAtticAgent* agent = _characterAtticAgent.Get();
  // The point's Type value serves as the animation id and replaces the walk id set by MoveTo.
  if (point && agent) agent->SetAnimationID(static_cast<int>(point->Type));
}

}  // namespace attic
