#pragma once

#include <string>
#include <vector>

#include "core/ordered_map.h"
#include "domain/world/character_type.h"
#include "engine/event.h"

namespace attic {

// The wardrobe: which costume and hat each heroine wears and which clothes are owned or reserved by a
// league. The wardrobe's model implements it; the shell reads the current clothes through it.
class IClothesSwitcherModel {
 public:
  virtual ~IClothesSwitcherModel() = default;
  // Puts a catalogue item on its heroine; neither ownership nor a lock is consulted, nothing is saved.
  virtual void SetClothes(const std::string& name) = 0;
  // Marks an item owned and saves; takes no money (the caller paid, or it is a reward).
  virtual void BuyClothes(const std::string& name) = 0;
  // False for a name without saved flags.
  virtual bool IsPurchased(const std::string& name) const = 0;
  virtual bool IsLocked(const std::string& name) const = 0;
  virtual bool IsNotPurchasedOrLocked(const std::string& name) const = 0;
  // New maps (copies) from heroine to the name of her current costume, and of her current hat.
  virtual core::OrderedMap<world::CharacterType, std::string> GetCurrentCostume() const = 0;
  virtual core::OrderedMap<world::CharacterType, std::string> GetCurrentHat() const = 0;
  // The owned names, in the saved order.
  virtual std::vector<std::string> GetAllPurchasedClothes() const = 0;
  // Something in the wardrobe changed.
  virtual engine::Event<>& OnClothesChanged() = 0;
  // (name), after an item became owned.
  virtual engine::Event<std::string>& OnClothesBought() = 0;
  // Raised after a heroine's costume or hat was put on.
  virtual engine::Event<world::CharacterType>& OnClothesSet() = 0;
};

}  // namespace attic
