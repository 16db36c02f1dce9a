#pragma once

#include <cstdint>
#include <string>

namespace world {

// The collecting side of the player's character, as the inventory models call it. The locations' subsystem
// implements it.
class ICharacterControl {
 public:
  virtual ~ICharacterControl() = default;
  // Clears the pending card, then adds the card of that group and star level, or makes it pending again
  // when it still does not fit.
  virtual void CollectFamiliar(const std::string& name, std::int32_t stars) = 0;
  virtual void CollectPlant(const std::string& name, std::int32_t stars) = 0;
};

}  // namespace world
