#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/definitions/ui_association.h"
#include "app/definitions/unlocks_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/models/player_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "app/scenes/scene_manager.h"
#include "app/state/pedia_collection.h"
#include "app/state/save_controller.h"
#include "attic/i_character_change_mediator.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "domain/collecting/i_magic_mediator.h"
#include "domain/collecting/i_spell.h"
#include "engine/event.h"
#include "engine/object.h"
#include "progress/i_location_upgrades_model.h"
#include "progress/i_quests_model.h"
#include "progress/i_unlocks_model.h"
#include "shops/i_shops_manager.h"
#include "ui/gui_panel.h"
#include "world/interactive_objects_db.h"
#include "world/map/i_map_mediator.h"
#include "world/map/map_main_view.h"

namespace world {

// The map window (Map): where the heroine is, where the marked quest wants her, where a looked-up familiar or
// plant lives, the stars earned per outdoor area, the teleport buttons and each area's unlock overview. A
// teleport button does not travel itself: its click raises OnTeleportInvoked for the teleport spell, which
// calls CastSpell back after its video. Markers change only on refreshes (quest changes, arrivals and
// look-ups), never when the window opens. Without a spell system the cooldown reads 0 and no video hides
// the map. Container singleton.
class MapMediator final : public core::di::Injectable, public ui::IGuiPanel, public IMapMediator {
 public:
  // The three star areas, in their order on the map.
  static const std::vector<app::UnlockID>& Areas();

  std::shared_ptr<app::ISceneManager> SceneManager;
  std::shared_ptr<progress::IQuestsModel> QuestsModel;
  std::shared_ptr<world::InteractiveObjectsDB> InteractiveObjectsDB;
  std::shared_ptr<app::PlayerModel> PlayerModel;
  std::shared_ptr<shops::IShopsManager> ShopsManager;
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<app::UIAssociation> UiAssociation;
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<progress::ILocationUpgradesModel> LocationUpgradesModel;
  std::shared_ptr<app::UnlocksDB> UnlocksDb;
  std::shared_ptr<progress::IUnlocksModel> UnlocksModel;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  std::shared_ptr<attic::ICharacterChangeMediator> CharacterChangeMediator;
  // The spell system is asked for at Initialize; it may not exist.
  std::shared_ptr<core::di::Container> Container;

  MapMediator() = default;
  MapMediator(const MapMediator&) = delete;
  MapMediator& operator=(const MapMediator&) = delete;
  ~MapMediator() override;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::Map; }
  void Initialize(engine::Transform& uiRoot) override;
  // Only the view's object on or off: nothing is recomputed.
  void Show() override;
  void Hide() override;

  // A refresh that also places the collectable marker.
  void SetView(app::Teleport collectableLocation, const std::string& collectableSprite) override;
  // The group's location (from its habitat bits) and picture on the map, then the map shown.
  void ShowCollectableLocation(const app::CollectibleGroup& group);
  // The area's overview; an area without a definition: the error "UnlockID <name> not found", nothing else.
  void ShowLocationInfo(app::UnlockID area);

  // The journey of the last teleport button clicked: the main shop for the city's "MainShopTeleport", else
  // that location and spawn point.
  void CastSpell(collecting::SpellEffect& appliedEffect) override;
  void DisableSpell() override {}
  void InvokeSpell(collecting::SpellEffect) override {}

  engine::Event<>& OnTeleportInvoked() override { return onTeleportInvoked_; }
  MapMainView* View() const { return _mapMainView.Get(); }
  app::Teleport TeleportTo() const { return _teleportTo; }
  const std::string& SpawnTo() const { return _spawnTo; }

  // The stars: the total to earn and the earned ones per area.
  int TotalStars();
  AreaStars StarsPerArea();

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnTeleportButtonClick(app::Teleport destination, std::string spawnName);
  void Refresh();
  void RefreshOnArrival(app::Teleport) { Refresh(); }
  void RefreshOnMarkedQuest(std::shared_ptr<progress::IQuest>) { Refresh(); }
  void UpdateTeleportButtonsVisibility(app::UnlockID);
  void OnTeleportAnimationStarted() { Hide(); }
  void OnUpdate();
  void OnCharacterChanged();
  std::string CharacterIcon() const;
  bool AllFound(app::CollectibleGroupType type, app::UnlockID area, app::UnlockID unlock) const;
  bool AllUpgradesComplete(app::UnlockID unlock);

  engine::Ref<MapMainView> _mapMainView;
  const app::PediaCollection* _pedia = nullptr;
  app::Teleport _teleportTo = app::Teleport::EMPTY;
  std::string _spawnTo;
  engine::Event<> onTeleportInvoked_;
  std::shared_ptr<collecting::IMagicMediator> magicMediator_;
};

}  // namespace world
