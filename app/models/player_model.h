#pragma once

#include <memory>
#include <vector>

#include "app/scenes/prefabs_provider.h"
#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "app/state/teleport.h"
#include "core/di/injectable.h"
#include "core/ordered_map.h"
#include "domain/app/collectible_flags.h"
#include "domain/attic/clothes_db.h"
#include "domain/attic/i_clothes_switcher_model.h"
#include "domain/world/character_type.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/templates.h"

namespace app {

// The current heroine, the tutorial flags and the last visited location, read and written in the game state;
// and the dressing of a heroine's model in her current clothes.
class PlayerModel final : public core::di::Injectable, public core::di::IDependent {
 public:
  std::shared_ptr<ISaveController> SaveController;
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<attic::IClothesSwitcherModel> ClothesSwitcherModel;
  std::shared_ptr<attic::ClothesDB> ClothesDb;

  // Takes the game state and listens to the wardrobe's clothes changes.
  void OnInjected() override;
  void OnDispose() override;

  world::CharacterType Character() const { return State().Character; }
  void Character(world::CharacterType value) { State().Character = value; }
  bool IsTutorialEnabled() const { return State().IsTutorialEnabled; }
  void IsTutorialEnabled(bool value) { State().IsTutorialEnabled = value; }
  bool FirstScenarioGiven() const { return State().FirstScenarioGiven; }
  void FirstScenarioGiven(bool value) { State().FirstScenarioGiven = value; }
  Teleport LastVisitedTeleportName() const { return State().LastVisitedTeleportName; }
  void LastVisitedTeleportName(Teleport value) { State().LastVisitedTeleportName = value; }

  // The area unlock of the last visited location (attic, park, forest, city), else 0.
  UnlockID GetMapUnlockByLastVisitedTeleportName() const;
  // The heroine's template for the place as a live prototype (inactive, kept across scene loads, one per loaded
  // template), dressed in her current clothes, so every copy made from it (engine::Instantiate of the node)
  // wears them. Null when the template cannot be loaded.
  engine::Node* GetCharacterPrefab(world::CharacterType characterType, world::CharacterPlace characterPlace);
  // Remembers (or replaces) the heroine's node in the attic; the attic scene owns it.
  void AddAtticCharacterObject(world::CharacterType characterType, engine::Node& node);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    d("PrefabsProvider", PrefabsProvider);
    d("ClothesSwitcherModel", ClothesSwitcherModel);
    d("ClothesDb", ClothesDb);
    Injectable::DeclareDependencies(d);
  }

 private:
  GameState& State() const;
  // A destroyed attic node (its scene was unloaded) counts as unknown.
  void OnAtticCharacterSkinChanged(world::CharacterType characterType);
  void UpdateCharacterSkin(engine::Node& node, world::CharacterType characterType);
  const attic::ClothesData* FindClothes(const std::string& name) const;
  // The live prototype of a template, made on first need; prototypes of templates that are gone go too.
  engine::Node* PrototypeOf(const std::shared_ptr<engine::Template>& source);

  struct Prototype {
    std::weak_ptr<engine::Template> source;
    engine::Ref<engine::Node> node;
  };

  GameState* _gameState = nullptr;
  core::OrderedMap<world::CharacterType, engine::Ref<engine::Node>> _atticCharactersMeshes;
  std::vector<Prototype> prototypes_;
  engine::Ref<engine::Node> prototypeHolder_;
};

}  // namespace app
