#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "core/di/injectable.h"
#include "domain/world/i_character_control.h"
#include "engine/event.h"
#include "engine/object.h"
#include "world/player_agent.h"

namespace world {

// The one long-lived owner of the heroine as the rest of the game sees her: the loaded location's spawn
// point registers her agent here, and everyone asks here where she is. Container singleton; main thread.
class CharacterControl : public core::di::Injectable {
 public:
  engine::Event<> PlayerMoved;
  engine::Event<> PlayerStopped;
  engine::Event<> CutPlantProgressComplete;

  // An unset handle does nothing. Otherwise the agent becomes the current one and its reports are passed on.
  void Register(const engine::Ref<IPlayerAgent>& agent);
  // An unset handle does nothing. Otherwise the given agent's reports are no longer passed on and the
  // current agent is forgotten; the agent may already be going with its scene.
  void Unregister(const engine::Ref<IPlayerAgent>& agent);
  // An agent is stored and its object still lives.
  bool HasAnyAgentregistered() const;
  // The current agent's world position, zero without one; a write without one does nothing.
  glm::vec3 CharWorldPosition() const;
  void CharWorldPosition(const glm::vec3& position);

 private:
  void OnMoved() { PlayerMoved.Raise(); }
  void OnStopped() { PlayerStopped.Raise(); }
  void OnCutPlantProgressComplete() { CutPlantProgressComplete.Raise(); }

  engine::Ref<IPlayerAgent> _playerAgent;
};

}  // namespace world
