/*
 * Stands in for the clothes model behind its interface, so that a test decides what is worn and
 * when listeners hear of it. The two getters return copies of the public maps, and writing to a
 * map raises no event: a test that wants listeners to react has to raise clothesSet itself after
 * the change.
 */
#pragma once

#include <string>
#include <vector>

#include "core/ordered_map.h"
#include "domain/attic/i_clothes_switcher_model.h"
#include "domain/world/character_type.h"
#include "engine/event.h"

namespace attic::testing {

// A wardrobe whose current clothes the test writes; it owns nothing and buying or setting does nothing.
struct FakeClothesSwitcherModel final : IClothesSwitcherModel {
  core::OrderedMap<world::CharacterType, std::string> costumes, hats;
  engine::Event<world::CharacterType> clothesSet;

  void SetClothes(const std::string&) override {}
  void BuyClothes(const std::string&) override {}
  bool IsPurchased(const std::string&) const override { return false; }
  bool IsLocked(const std::string&) const override { return false; }
  bool IsNotPurchasedOrLocked(const std::string&) const override { return false; }
  core::OrderedMap<world::CharacterType, std::string> GetCurrentCostume() const override { return costumes; }
  core::OrderedMap<world::CharacterType, std::string> GetCurrentHat() const override { return hats; }
  std::vector<std::string> GetAllPurchasedClothes() const override { return {}; }
  engine::Event<>& OnClothesChanged() override { return changed_; }
  engine::Event<std::string>& OnClothesBought() override { return bought_; }
  engine::Event<world::CharacterType>& OnClothesSet() override { return clothesSet; }

 private:
  // Nothing in the fake raises these two; they exist so that the accessors have a live event to
  // return by reference.
  engine::Event<> changed_;
  engine::Event<std::string> bought_;
};

}  // namespace attic::testing
