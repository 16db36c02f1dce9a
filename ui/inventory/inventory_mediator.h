#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/models/inventory_incresable.h"
#include "app/models/player_items_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "collecting/battery_limited_collection.h"
#include "collecting/charge_tools_model.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "core/ordered_map.h"
#include "domain/app/collectible_flags.h"
#include "domain/collecting/charge_tools_state.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "online/i_offer_mediator.h"
#include "progress/i_reward_popup.h"
#include "shops/i_shop_2d_mediator.h"
#include "shops/trade_helper.h"
#include "ui/alerts/allert_helper.h"
#include "ui/gui_panel.h"
#include "ui/gui_root.h"
#include "ui/hud/neighbour.h"
#include "ui/i_hud_mediator.h"
#include "ui/inventory/inventory_item.h"
#include "ui/inventory/inventory_view_new.h"

namespace ui {

// The inventory window (Inventory): the held items as cards filtered by the familiars and plants toggles, the
// stacks against the capacity, the battery slots, and the purchases of capacity and slots. Built once at
// start-up into its layer slot; every Show rebuilds the label, the grid and the slots, and while it is open
// the slots follow the slot collection and the label each capacity increase; cards do not follow other
// inventory changes until the next Show or toggle. The 2D shop, the offers and the reward popup may not be
// built yet: a sale or the starter kit then does nothing, and a bought capacity is granted all the same with
// its reward logged instead of shown. Container singleton; main thread only.
class InventoryMediator : public core::di::Injectable, public IGuiPanel {
 public:
  // Stacks one capacity purchase adds.
  static constexpr std::int32_t kIncreaseStep = 8;

  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<app::AtlasHolder> AtlasList;
  std::shared_ptr<app::ItemDB> ItemDb;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDb;
  std::shared_ptr<shops::TradeHelper> TradeHelper;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<app::InventoryIncresable> InventoryIncresable;
  std::shared_ptr<ui::AllertHelper> AllertHelper;
  std::shared_ptr<ui::IHudMediator> HudMediator;
  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;
  std::shared_ptr<collecting::BatteryLimitedCollection> BatteryLimitedCollection;
  std::shared_ptr<ui::IGuiRoot> GuiRoot;
  // For the neighbours that may not be built yet: the 2D shop, the offers and the reward popup.
  std::shared_ptr<core::di::Container> Container;

  InventoryMediator() = default;
  InventoryMediator(const InventoryMediator&) = delete;
  InventoryMediator& operator=(const InventoryMediator&) = delete;
  ~InventoryMediator() override;

  GuiPanelID GuiPanelId() const override { return GuiPanelID::Inventory; }
  // Builds the view from the Inventory template into its slot, hidden, and wires it.
  void Initialize(engine::Transform& uiRoot) override;
  void Show() override;
  void Hide() override;

  // The stacks held against `newCapacity`.
  void UpdateStacksValues(std::int32_t newCapacity);
  // The cards of one toggle: Familiars leaves out the plants (wares stay), Plants keeps only them, any other
  // value keeps all.
  void BuildInventory(app::CollectibleGroupType groupType);
  // The items BuildInventory shows, in the inventory's order.
  std::vector<InventoryItem> Items(app::CollectibleGroupType groupType) const;
  void OnIncreaseButtonClick();
  void OpenSoftSlots();
  void OpenHardSlots();
  // One slot of that group bought and opened; nothing when the purchase is refused.
  void BySlots(collecting::BatterySlotType type);
  void OnSellButtonClick();
  void OnStartKitClick();
  void OnFamiliarToggleClicked(bool state);
  void OnPlantToggleClicked(bool state);

  InventoryViewNew* View() const { return _inventoryView.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OpenSlots(collecting::BatterySlotType type);
  void OnCollectionUpdate();
  void IncreaseCapacity();
  void ShowReward(const core::OrderedMap<std::string, std::int32_t>& rewards);
  std::vector<collecting::Battery*> Batteries() const;
  void Listen(bool subscribe);

  engine::Ref<InventoryViewNew> _inventoryView;
  bool _listening = false;
  Neighbour<shops::IShop2DMediator> _shop2DMediator{"Shop2DMediator", "selling does nothing", "Phone"};
  Neighbour<online::IOfferMediator> _offerMediator{"OfferMediator", "the starter kit does nothing", "Phone"};
  Neighbour<progress::IRewardPopup> _rewardMediator{"RewardMediator", "rewards are logged only", "Phone"};
};

}  // namespace ui
