#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/definitions/attic_slot_count_db.h"
#include "app/items/item.h"
#include "app/items/item_db.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "collecting/charge_tools_model.h"
#include "core/di/injectable.h"
#include "domain/attic/i_attic_mediator.h"
#include "domain/attic/i_attic_model.h"
#include "domain/shops/shop_states.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "progress/i_season_consumables_model.h"
#include "progress/i_seasons_manager.h"
#include "shops/i_shops_model.h"
#include "shops/trade_helper.h"
#include "shops/trade_model.h"
#include "shops/windows/hard_shop_view.h"
#include "shops/windows/i_shop_transaction_owner.h"
#include "shops/windows/shop_transaction_mediator.h"
#include "shops/windows/shop_ware.h"
#include "ui/alerts/allert_helper.h"
#include "ui/gui_panel.h"
#include "ui/gui_root.h"

namespace shops {

// The hard-currency corner of a city shop (HardShop): the donatable decorations of the shop's kind that the
// player can still use, at their hard-currency prices, bought through the quantity dialog with immediate
// delivery. The shop is the registry's IntTemp at each Show. Refresh is raised after every build of the
// list. Container singleton; main thread only.
class HardShopMediator : public core::di::Injectable, public ui::IGuiPanel, public IShopTransactionOwner {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<ui::IGuiRoot> GuiRoot;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<app::AtticSlotCountDB> AtticSlotCountDB;
  std::shared_ptr<shops::TradeHelper> TradeHelper;
  std::shared_ptr<shops::TradeModel> TradeModel;
  std::shared_ptr<shops::ShopTransactionMediator> ShopTransactionMediator;
  std::shared_ptr<attic::IAtticModel> AtticModel;
  std::shared_ptr<attic::IAtticMediator> AtticMediator;
  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;
  std::shared_ptr<shops::IShopsModel> ShopsModel;
  std::shared_ptr<progress::ISeasonConsumablesModel> SeasonConsumablesModel;
  std::shared_ptr<progress::ISeasonsManager> SeasonsManager;
  std::shared_ptr<ui::AllertHelper> AlertHelper;

  engine::Event<> Refresh;

  HardShopMediator() = default;
  HardShopMediator(const HardShopMediator&) = delete;
  HardShopMediator& operator=(const HardShopMediator&) = delete;
  ~HardShopMediator() override;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::HardShop; }
  void Show() override;
  void Hide() override;
  void Initialize(engine::Transform& uiRoot) override;

  // The shop a number names; none for any number that is no shop.
  static std::optional<ShopID> ShopFromNumber(int number);
  // The decoration kind a shop lists: None for no shop.
  static DecorType KindOf(std::optional<ShopID> shop);

  // The units of the item the player can still use, as the list offers them (see the class comment).
  std::int32_t GetQuantity(const std::string& itemID, DecorType kind, std::int32_t hardPrice) const;
  void BuildShowcase();
  void OnTransactionStarted(std::shared_ptr<ShopWare> ware);
  void OnTransactionConfirmed(const std::string& itemID, std::int32_t quantity, ShopTransactionType type) override;
  void OnTransactionCancelled() override {}

  HardShopView* View() const { return _view.Get(); }
  std::optional<ShopID> Shop() const { return _shopID; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::int32_t SlotsLeft(const std::string& itemID, DecorType kind) const;
  std::int32_t ChargeableStock(const std::string& itemID, std::int32_t hardPrice) const;

  engine::Ref<HardShopView> _view;
  std::optional<ShopID> _shopID;
  std::vector<std::shared_ptr<const app::Item>> _decorItems;
};

}  // namespace shops
