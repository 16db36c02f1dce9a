#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/definitions/project_settings_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/scenes/prefabs_provider.h"
#include "app/scenes/scene_manager.h"
#include "app/time/runtime_timer.h"
#include "collecting/charge_tools_model.h"
#include "collecting/collectables/collectable_spawn_point.h"
#include "collecting/collectables/collectible_behaviour.h"
#include "collecting/cutting/cut_plant_mediator.h"
#include "collecting/photo/photo_mediator.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "domain/collecting/i_magic_mediator.h"
#include "domain/collecting/i_spell.h"
#include "domain/ui/i_allert_helper.h"
#include "engine/object.h"
#include "engine/ref_key.h"
#include "engine/render/camera.h"
#include "progress/i_quests_model.h"
#include "progress/i_subseasons_manager.h"
#include "progress/i_unlocks_model.h"
#include "shops/i_shops_manager.h"
#include "world/character_control.h"
#include "world/day_light_controller.h"
#include "world/nature_controller.h"

namespace collecting {

// Decides which familiars and plants stand in the current location and where: it keeps a share of each
// kind of registered spawn point occupied, draws each newcomer's group by weight, routes a tap to the photo
// or the cut (or the low-charge alert), hands the catch to character control, then frees the point and
// blocks it for a while. It empties the location on leaving it, drops what no longer fits the light and
// weather, and is the target of the familiar-show spell. Container singleton; main thread.
class CollectablesManager : public core::di::Injectable, public core::di::IDependent, public ISpell {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<app::ProjectSettingsDB> ProjectSettingsDB;
  std::shared_ptr<world::CharacterControl> CharacterControl;
  std::shared_ptr<progress::IUnlocksModel> UnlocksModel;
  std::shared_ptr<world::NatureController> NatureController;
  std::shared_ptr<world::DayLightController> DayLightController;
  std::shared_ptr<app::ISceneManager> SceneManager;
  std::shared_ptr<ui::IAllertHelper> AllertHelper;
  std::shared_ptr<collecting::PhotoMediator> PhotoMediator;
  std::shared_ptr<app::IRuntimeTimer> RuntimeTimer;
  std::shared_ptr<collecting::CutPlantMediator> CutPlantMediator;
  engine::Ref<engine::Camera> Camera;
  std::shared_ptr<progress::IQuestsModel> QuestsModel;
  std::shared_ptr<shops::IShopsManager> ShopsManager;
  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;
  std::shared_ptr<progress::ISubseasonsManager> SubseasonsManager;
  // Only for the check of the design data at start.
  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  std::shared_ptr<app::ToolsDB> ToolsDb;
  std::shared_ptr<collecting::ChargeToolsDb> ChargeToolsDb;
  // The HUD and the spell system are asked for when needed: until they exist the manager works without them.
  std::shared_ptr<core::di::Container> Container;

  CollectablesManager() = default;
  CollectablesManager(const CollectablesManager&) = delete;
  CollectablesManager& operator=(const CollectablesManager&) = delete;

  // Checks the design data (error lines, see CollectingDataCheck), then listens to the world.
  void OnInjected() override;
  void OnDispose() override;

  // A point already held is ignored; otherwise it joins empty and the top-up runs.
  void Register(CollectableSpawnPoint& spawnPoint);
  // The point leaves (and stops being the active one); its collectable goes with its scene. No top-up.
  void Unregister(CollectableSpawnPoint& spawnPoint);

  void CastSpell(SpellEffect& appliedEffect) override;
  void DisableSpell() override { _seekerMagicIsEnabled = false; }
  void InvokeSpell(SpellEffect) override {}
  void OnMagicSpellsInvoked(const std::map<SpellType, SpellEffect>& activeMagicEffects);

  void SpawnRequiredCollectiblesQuantity();
  const app::CollectibleGroup* GetSuitableCollectibleGroup(const CollectableSpawnPoint& point);
  const app::CollectibleGroup* GetRandomCollectibleGroupByWeight(const std::vector<const app::CollectibleGroup*>& groups);
  std::int32_t CalculateSpawnMod(const std::string& groupName);
  bool IsPlantBehaviourRare(const std::string& plantName);

  void OnTeleportStarted(app::Teleport teleport);
  void OnToolChanged(ToolType tool, app::CurrencyType currency);
  void OnNatureChanged();
  void OnCollectableLifetimeEnded(CollectibleBehaviour& behaviour);
  void OnCollectableClick(CollectibleBehaviour& behaviour, const app::CollectibleGroup& group);
  void OnFamiliarPhotoComplete(std::string collectibleGroupName, std::int32_t stars);
  void OnCutPlantProgressComplete();

  // For the tests and the diagnostics.
  std::size_t RegisteredCount() const { return _order.size(); }
  CollectibleBehaviour* CollectableAt(const CollectableSpawnPoint& point) const;
  bool IsBlocked(const CollectableSpawnPoint& point) const;
  CollectableSpawnPoint* ActivePoint() const { return _activeSpawnPoint.Get(); }
  bool SeekerMagicIsEnabled() const { return _seekerMagicIsEnabled; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  using PointRef = engine::RefKey<CollectableSpawnPoint>;

  void SpawnIfCan(CollectableType type);
  void ClearCollectableSpawnPoint(const PointRef& point);
  void BlockSpawnPointTemporary(const PointRef& point);
  void UnblockSpawnPoint(const PointRef& point) { _blockedSpawnPoints.erase(point); }
  void LowChargeWarning(ToolType tool);
  void Subscribe(CollectibleBehaviour& behaviour, bool subscribe);
  PointRef PointOf(const CollectibleBehaviour& behaviour) const;
  // Both checks of a completion: an active point that is still registered, holds a collectable and is of
  // that kind.
  CollectibleBehaviour* ActiveCollectable(CollectableType kind) const;
  void Listen(bool subscribe);

  // Registered points in the order they came, each with the collectable standing on it (absent: empty).
  std::unordered_map<PointRef, engine::Ref<CollectibleBehaviour>> _collectableSpawnPoints;
  std::vector<PointRef> _order;
  std::unordered_set<PointRef> _blockedSpawnPoints;
  PointRef _activeSpawnPoint;
  bool _seekerMagicIsEnabled = false;
  std::shared_ptr<IMagicMediator> magic_;
  bool listening_ = false;
  // Block timers that fire after the manager is gone find this expired.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace collecting
