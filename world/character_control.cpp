#include "world/character_control.h"

#include "engine/delegate.h"

namespace world {

void CharacterControl::Register(const engine::Ref<IPlayerAgent>& agent) {
  IPlayerAgent* body = agent.Get();
  if (!body) return;
  body->Moved().Subscribe(engine::MakeDelegate(this, &CharacterControl::OnMoved));
  body->Stopped().Subscribe(engine::MakeDelegate(this, &CharacterControl::OnStopped));
  _playerAgent = agent;
  body->CutPlantProgressComplete().Subscribe(engine::MakeDelegate(this, &CharacterControl::OnCutPlantProgressComplete));
}

void CharacterControl::Unregister(const engine::Ref<IPlayerAgent>& agent) {
  if (!agent.WasAssigned()) return;
  if (IPlayerAgent* body = agent.Get()) {
    body->Moved().Unsubscribe(engine::MakeDelegate(this, &CharacterControl::OnMoved));
    body->Stopped().Unsubscribe(engine::MakeDelegate(this, &CharacterControl::OnStopped));
  }
  if (IPlayerAgent* current = _playerAgent.Get()) {
    current->CutPlantProgressComplete().Unsubscribe(
        engine::MakeDelegate(this, &CharacterControl::OnCutPlantProgressComplete));
  }
  _playerAgent.Reset();
}

bool CharacterControl::HasAnyAgentregistered() const { return _playerAgent.IsAlive(); }

glm::vec3 CharacterControl::CharWorldPosition() const {
  IPlayerAgent* body = _playerAgent.Get();
  return body ? body->CurrentWorldPosition() : glm::vec3(0.f);
}

void CharacterControl::CharWorldPosition(const glm::vec3& position) {
  if (IPlayerAgent* body = _playerAgent.Get()) body->CurrentWorldPosition(position);
}

}  // namespace world
