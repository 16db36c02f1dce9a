#pragma once

#include <memory>
#include <utility>

#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/models/player_items_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/cache_link_sync.h"
#include "app/scenes/prefabs_provider.h"
#include "engine/node.h"
#include "engine/ui/rect_transform.h"
#include "shops/trade_helper.h"
#include "ui/inventory/inventory_mediator.h"

namespace bench {

// The inventory window over the packaged templates, open on its familiars as when the player builds its grid:
// the interface benchmarks' reference, a grid of the same kind of cells measured in the same run.
class InventoryWindow {
 public:
  InventoryWindow(app::PrefabsProvider& provider, std::shared_ptr<app::AtlasHolder> atlases,
                  std::shared_ptr<app::ItemDB> items, std::shared_ptr<app::CollectableGroupsDB> groups,
                  std::shared_ptr<app::IPlayerItemsModel> inventory) {
    provider.Inventory = app::NodeCacheLink("Prefabs/UI/Inventory");
    provider.InventoryItem = app::NodeCacheLink("Prefabs/UI/InventoryItem");
    engine::Node* uiRoot = engine::ui::RectTransform::CreateNode("UiRoot");
    auto trade = std::make_shared<shops::TradeHelper>();
    trade->ItemDB = items;
    window_->PrefabsProvider = engine::Ref<app::PrefabsProvider>::FromThis(&provider);
    window_->AtlasList = std::move(atlases);
    window_->ItemDb = std::move(items);
    window_->CollectableGroupsDb = std::move(groups);
    window_->TradeHelper = std::move(trade);
    window_->PlayerItemsModel = std::move(inventory);
    window_->Initialize(uiRoot->GetTransform());
    if (ui::InventoryViewNew* view = window_->View()) view->GetNode().SetActive(true);
    Build();
  }
  InventoryWindow(const InventoryWindow&) = delete;
  InventoryWindow& operator=(const InventoryWindow&) = delete;
  // The view lets go of the services while those live.
  ~InventoryWindow() {
    if (ui::InventoryViewNew* view = window_->View()) engine::DestroyImmediate(&view->GetNode());
  }

  void Build() { window_->BuildInventory(app::CollectibleGroupType::Familiars); }
  int Cards() const {
    ui::InventoryViewNew* view = window_->View();
    return view && view->_inventory.Get() ? view->_inventory->GetTransform().GetChildCount() : 0;
  }

 private:
  std::shared_ptr<ui::InventoryMediator> window_ = std::make_shared<ui::InventoryMediator>();
};

}  // namespace bench
