#pragma once

#include <string>

#include "core/ordered_map.h"
#include "domain/world/character_type.h"
#include "engine/event.h"

namespace attic {

// The current costume and hat of every heroine, as the application shell reads them. The wardrobe's
// subsystem implements it.
class IClothesSwitcherModel {
 public:
  virtual ~IClothesSwitcherModel() = default;
  // New maps (copies) from heroine to the name of her current costume, and of her current hat.
  virtual core::OrderedMap<world::CharacterType, std::string> GetCurrentCostume() const = 0;
  virtual core::OrderedMap<world::CharacterType, std::string> GetCurrentHat() const = 0;
  // Raised after a heroine's costume or hat was set.
  virtual engine::Event<world::CharacterType>& OnClothesSet() = 0;
};

}  // namespace attic
