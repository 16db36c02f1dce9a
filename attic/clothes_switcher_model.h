#pragma once

#include <memory>
#include <string>

#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "core/ordered_map.h"
#include "domain/attic/i_clothes_switcher_model.h"
#include "domain/world/character_type.h"
#include "engine/event.h"

namespace attic {

// The current costume and hat of every heroine, read from the game state. Choosing and buying clothes
// belong to the wardrobe screens, which raise OnClothesSet through this model.
class ClothesSwitcherModel : public core::di::Injectable, public IClothesSwitcherModel {
 public:
  std::shared_ptr<app::ISaveController> SaveController;

  core::OrderedMap<world::CharacterType, std::string> GetCurrentCostume() const override {
    const app::GameState* state = State();
    return state ? state->CurrentClothesData : core::OrderedMap<world::CharacterType, std::string>{};
  }
  core::OrderedMap<world::CharacterType, std::string> GetCurrentHat() const override {
    const app::GameState* state = State();
    return state ? state->CurrentHatsData : core::OrderedMap<world::CharacterType, std::string>{};
  }
  engine::Event<world::CharacterType>& OnClothesSet() override { return onClothesSet_; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  // Read at each call: a load replaces the state's contents.
  const app::GameState* State() const { return SaveController ? SaveController->GetGameState() : nullptr; }

  engine::Event<world::CharacterType> onClothesSet_;
};

}  // namespace attic
