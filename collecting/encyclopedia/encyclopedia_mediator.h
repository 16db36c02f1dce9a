#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/models/collections_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "collecting/encyclopedia/encyclopedia_collectable_item_data.h"
#include "collecting/encyclopedia/encyclopedia_main_view.h"
#include "collecting/i_encyclopedia_mediator.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "domain/shops/shop_states.h"
#include "engine/object.h"
#include "ui/gui_controls_manager.h"
#include "ui/gui_panel.h"

namespace collecting {

// The encyclopedia window (panel Familiarpedia): every familiar and plant group of the database as a card,
// collected or not, and the pictures of every frame and vase of the catalogue. Built once at start-up;
// every tab change rebuilds its grid from the current collection. Main thread.
class EncyclopediaMediator : public core::di::Injectable,
                             public core::di::IDependent,
                             public ui::IGuiPanel,
                             public IEncyclopediaMediator {
 public:
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<app::CollectionsModel> CollectionsModel;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<ui::GuiControlsManager> GuiControlsManager;
  // The info window is looked up at the tap: it looks this window up in turn.
  std::shared_ptr<core::di::Container> Container;

  EncyclopediaMediator() = default;
  EncyclopediaMediator(const EncyclopediaMediator&) = delete;
  EncyclopediaMediator& operator=(const EncyclopediaMediator&) = delete;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::Familiarpedia; }
  void OnInjected() override {}
  void Initialize(engine::Transform& uiRoot) override;
  // Opens on the familiars tab; a window whose template lacks a part does not open.
  void Show() override;
  void Hide() override;

  void OnBookmarkClicked(EncyclopediaBookmarkID id);
  void OnCollectableClicked(std::string groupId);
  std::vector<EncyclopediaCollectableItemData> GetFamiliarsData() const;
  std::vector<EncyclopediaCollectableItemData> GetPlantsData() const;
  // The texture names of every catalogue item of that decor kind, in catalogue order.
  std::vector<std::string> DecorTextureNames(shops::DecorType type) const;

  EncyclopediaMainView* View() const { return _view.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::vector<EncyclopediaCollectableItemData> GetData(const std::vector<const app::CollectibleGroup*>& groups,
                                                       bool isPlant) const;

  engine::Ref<EncyclopediaMainView> _view;
  engine::Ref<engine::Node> _window;
  bool _complete = false;
  int _familiarBuilds = 0;
};

}  // namespace collecting
