#include "world/player_agent.h"

#include "engine/transform.h"

namespace world {

glm::vec3 PlayerAgent::CurrentWorldPosition() const {
  if (!IsAlive() || !IsAttached()) return glm::vec3(0.f);
  return GetTransform().GetPosition();
}

void PlayerAgent::CurrentWorldPosition(const glm::vec3& position) {
  if (!IsAlive() || !IsAttached()) return;
  GetTransform().SetPosition(position);
}

}  // namespace world
