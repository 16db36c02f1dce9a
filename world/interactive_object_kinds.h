#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/prefabs_provider.h"
#include "engine/animation/animator.h"
#include "engine/animation/string_hash.h"
#include "engine/object.h"
#include "progress/i_location_upgrades_model.h"
#include "progress/i_unlocks_model.h"
#include "shops/i_shops_model.h"
#include "world/character_control.h"
#include "world/interactive_object.h"
#include "world/interactive_objects_db.h"

namespace world {

// The objects that make up one level of a building.
struct LocationUpgradeLevelObjects {
  std::vector<engine::Ref<engine::Node>> GameObjects;

  void DeclareFields(engine::FieldSink& f);
};

// A character: its animator's bool "PlayerHere" follows whether the heroine stands within
// _interactionDistance (it greets, turns), independently of the tap distance.
class Npc final : public InteractiveObject {
 public:
  static constexpr const char* kPlayerHere = "PlayerHere";
  float _interactionDistance = 3.f;
  std::shared_ptr<world::CharacterControl> CharacterControl;

  bool IsInteractable() const { return _isInteractable; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Update() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("CharacterControl", CharacterControl);
    InteractiveObject::DeclareDependencies(d);
  }

 private:
  engine::Ref<engine::Animator> _animator;
  bool _isInteractable = false;
};

// A locked place (a gate): its locked objects show until the unlock is Complete, its unlocked ones after.
class Unlock final : public InteractiveObject {
 public:
  std::vector<engine::Ref<engine::Node>> _lockedState;
  std::vector<engine::Ref<engine::Node>> _unlockedState;
  std::shared_ptr<world::InteractiveObjectsDB> InteractiveObjectsDB;
  std::shared_ptr<progress::IUnlocksModel> UnlocksModel;
  engine::Ref<app::PrefabsProvider> PrefabsProvider;

  app::UnlockID UnlockId() const { return _unlockID; }

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("InteractiveObjectsDB", InteractiveObjectsDB);
    d("UnlocksModel", UnlocksModel);
    d("PrefabsProvider", PrefabsProvider);
    InteractiveObject::DeclareDependencies(d);
  }

 private:
  void Apply();
  void OnUnlockComplete(app::UnlockID id);

  app::UnlockID _unlockID{};
};

// A building with levels: exactly the objects of the current level show.
class LocationUpgrade final : public InteractiveObject {
 public:
  std::vector<LocationUpgradeLevelObjects> _locationUpgradeLevelObjects;
  std::shared_ptr<world::InteractiveObjectsDB> InteractiveObjectsDB;
  std::shared_ptr<progress::ILocationUpgradesModel> LocationUpgradesModel;
  engine::Ref<app::PrefabsProvider> PrefabsProvider;

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("InteractiveObjectsDB", InteractiveObjectsDB);
    d("LocationUpgradesModel", LocationUpgradesModel);
    d("PrefabsProvider", PrefabsProvider);
    InteractiveObject::DeclareDependencies(d);
  }

 private:
  void Apply();
  void OnUpgradeComplete(progress::LocationUpgradeID id);

  progress::LocationUpgradeID _locationUpgradeID{};
};

// A 3D shop building: the objects of its current shop level show.
class Shop final : public InteractiveObject {
 public:
  std::vector<world::LocationUpgradeLevelObjects> LocationUpgradeLevelObjects;
  std::shared_ptr<world::InteractiveObjectsDB> InteractiveObjectsDB;
  std::shared_ptr<shops::IShopsModel> ShopsModel;

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("InteractiveObjectsDB", InteractiveObjectsDB);
    d("ShopsModel", ShopsModel);
    InteractiveObject::DeclareDependencies(d);
  }

 private:
  void Apply();
  void OnShopUpgradeComplete(shops::ShopID id);

  shops::ShopID _shopID{};
};

class Shop2D final : public InteractiveObject {};

class AtticEntrance final : public InteractiveObject {};

// Shows exactly the objects of entry `level`; fewer entries than level + 1: the warning, nothing changes. A
// missing object: the error, the others are still set. `name` names the upgrade or shop in both.
void ApplyLevelObjects(const std::vector<LocationUpgradeLevelObjects>& levels, std::int32_t level,
                       const std::string& name, const engine::Object* context);

}  // namespace world
