#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace world {

// The player's character as the inventory models (collecting) and the tappable objects (her position) call it.
// The locations' subsystem implements it.
class ICharacterControl {
 public:
  virtual ~ICharacterControl() = default;
  // Clears the pending card, then adds the card of that group and star level, or makes it pending again
  // when it still does not fit.
  virtual void CollectFamiliar(const std::string& name, std::int32_t stars) = 0;
  virtual void CollectPlant(const std::string& name, std::int32_t stars) = 0;
  // The heroine's world position; zero while no heroine is registered.
  virtual glm::vec3 CharWorldPosition() const = 0;
};

}  // namespace world
