#pragma once

#include <memory>
#include <string>

#include "app/definitions/unlocks_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/models/collections_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "app/state/teleport.h"
#include "collecting/collectable_info/collectable_info_main_view.h"
#include "collecting/i_collectable_info_mediator.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "engine/object.h"
#include "progress/i_unlocks_model.h"
#include "ui/gui_controls_manager.h"
#include "ui/gui_panel.h"

namespace collecting {

// The collectable info window (panel CollectableInfo): one familiar or plant group, opened only through
// ShowCollectableInfo (from an encyclopedia card, the HUD's quests and the location upgrades). Its map button
// opens the map on the group's location. Built once at start-up; main thread.
class CollectableInfoMediator : public core::di::Injectable, public ui::IGuiPanel, public ICollectableInfoMediator {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  std::shared_ptr<app::CollectionsModel> CollectionsModel;
  std::shared_ptr<progress::IUnlocksModel> UnlocksModel;
  std::shared_ptr<app::UnlocksDB> UnlocksDB;
  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<ui::GuiControlsManager> GuiControlsManager;
  // The map and the encyclopedia are looked up at the map button: the map may not exist, and the
  // encyclopedia looks this window up in turn.
  std::shared_ptr<core::di::Container> Container;

  CollectableInfoMediator() = default;
  CollectableInfoMediator(const CollectableInfoMediator&) = delete;
  CollectableInfoMediator& operator=(const CollectableInfoMediator&) = delete;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::CollectableInfo; }
  void Initialize(engine::Transform& uiRoot) override;
  // The window opens only for a group.
  void Show() override {}
  void Hide() override;

  // A name the database lacks leaves the window as it was.
  void ShowCollectableInfo(const std::string& groupName) override;
  void OnMapButtonClicked();
  // The map's teleport for a group's location flags.
  static app::Teleport TeleportFor(app::UnlockID location);

  CollectableInfoMainView* View() const { return _mainView.Get(); }
  const app::CollectibleGroup* ActiveGroup() const { return _activeCG; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Ref<CollectableInfoMainView> _mainView;
  engine::Ref<engine::Node> _window;
  const app::CollectibleGroup* _activeCG = nullptr;
  bool _complete = false;
};

}  // namespace collecting
