#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "core/ordered_map.h"
#include "domain/attic/clothes_db.h"
#include "domain/attic/clothes_state.h"
#include "domain/attic/i_clothes_switcher_model.h"
#include "domain/world/character_type.h"
#include "engine/event.h"
#include "online/purchases/in_app_purchases.h"
#include "online/purchases/purchase_processor.h"

namespace attic {

// The player's wardrobe over the game state's CurrentClothesData, CurrentHatsData and ClothesState maps,
// changed in place: the heroines' defaults, the owned and league-reserved flags, and the premium costume
// that the first successful store purchase grants.
class ClothesSwitcherModel : public core::di::Injectable,
                             public core::di::IInitializable,
                             public IClothesSwitcherModel {
 public:
  static constexpr const char* _freeClothes = "Prem_Tirelle_1";

  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<ClothesDB> ClothesDb;
  std::shared_ptr<online::IInAppPurchases> InAppPurchases;
  // The purchase completion reaches the processor first (it grants the pack), then the wardrobe.
  std::shared_ptr<online::PurchaseProcessor> PurchaseProcessor;

  // Binds the maps, gives the defaults and the new items' flags, and listens to the store's completions.
  void Initialize() override;

  void SetClothes(const std::string& name) override;
  void BuyClothes(const std::string& name) override;
  bool IsPurchased(const std::string& name) const override;
  bool IsLocked(const std::string& name) const override;
  bool IsNotPurchasedOrLocked(const std::string& name) const override;
  core::OrderedMap<world::CharacterType, std::string> GetCurrentCostume() const override;
  core::OrderedMap<world::CharacterType, std::string> GetCurrentHat() const override;
  std::vector<std::string> GetAllPurchasedClothes() const override;
  engine::Event<>& OnClothesChanged() override { return onClothesChanged_; }
  engine::Event<std::string>& OnClothesBought() override { return onClothesBought_; }
  engine::Event<world::CharacterType>& OnClothesSet() override { return onClothesSet_; }

  void OnAnyPurchase(online::PurchaseResult result, std::string productId);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  using HeroineClothes = core::OrderedMap<world::CharacterType, std::string>;

  // Initialize's steps 2 and 3, again after a load replaced the state's contents.
  void ApplyDefaultsAndFlags();
  void AddDefault(world::CharacterType heroine, ClothesType type);
  void ListenToPurchases();
  void OnStateReplaced() { ApplyDefaultsAndFlags(); }
  const app::GameState::Map<std::string, ClothesState>* States() const { return _clothesState; }
  const ClothesData* Find(const std::string& name) const;

  engine::Event<> onClothesChanged_;
  engine::Event<std::string> onClothesBought_;
  engine::Event<world::CharacterType> onClothesSet_;
  // The game state's members: a load replaces their contents, never the objects.
  HeroineClothes* _currentCostumesData = nullptr;
  HeroineClothes* _currentHatsData = nullptr;
  app::GameState::Map<std::string, ClothesState>* _clothesState = nullptr;
  bool initialized_ = false;
  bool listening_ = false;
};

}  // namespace attic
