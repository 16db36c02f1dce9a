#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "core/di/injectable.h"
#include "domain/app/currency.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "progress/i_quests_model.h"
#include "shops/discount_model.h"
#include "shops/i_shop_2d_mediator.h"
#include "shops/showcase_model.h"
#include "shops/trade_helper.h"
#include "shops/trade_model.h"
#include "shops/windows/i_shop_transaction_owner.h"
#include "shops/windows/shop_2d_view.h"
#include "shops/windows/shop_transaction_mediator.h"
#include "shops/windows/shop_ware.h"
#include "ui/alerts/allert_helper.h"
#include "ui/gui_panel.h"
#include "ui/gui_root.h"
#include "ui/i_hud_mediator.h"

namespace shops {

// The 2D shop window (Shop2D). Buy mode lists a showcase's wares at their discounted prices with its
// discount progress; sell mode lists the sellable items held at the price a sale pays; sell-only mode (from
// the inventory) is sell mode without the mode button. A tap opens the quantity dialog with this window as
// the transaction's owner, and a confirm goes to the trade model. The list is rebuilt on every wallet,
// discount and inventory change, also while the window is hidden. Container singleton; main thread only.
class Shop2DMediator : public core::di::Injectable,
                       public ui::IGuiPanel,
                       public IShop2DMediator,
                       public IShopTransactionOwner {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<shops::DiscountModel> DiscountModel;
  std::shared_ptr<shops::ShowcaseModel> ShowcaseModel;
  std::shared_ptr<shops::TradeHelper> TradeHelper;
  std::shared_ptr<shops::ShopTransactionMediator> ShopTransactionMediator;
  std::shared_ptr<shops::TradeModel> TradeModel;
  std::shared_ptr<ui::AllertHelper> AllertHelper;
  std::shared_ptr<ui::IHudMediator> HUDMediator;
  std::shared_ptr<progress::IQuestsModel> QuestsModel;
  // The showcase id the 2D-shop characters write before they show the window.
  std::shared_ptr<ui::IGuiRoot> GuiRoot;

  Shop2DMediator() = default;
  Shop2DMediator(const Shop2DMediator&) = delete;
  Shop2DMediator& operator=(const Shop2DMediator&) = delete;
  ~Shop2DMediator() override;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::Shop2D; }
  // Buy mode on the showcase named by the registry's StringTemp.
  void Show() override;
  void Hide() override;
  void Initialize(engine::Transform& uiRoot) override;
  void ShowSellOnly() override;

  void OnTransactionConfirmed(const std::string& itemID, std::int32_t quantity, ShopTransactionType type) override;
  void OnTransactionCancelled() override { _transactionWare.reset(); }

  // The wares the current mode lists.
  std::vector<std::shared_ptr<ShopWare>> BuyList() const;
  std::vector<std::shared_ptr<ShopWare>> SellList() const;
  void OnTransactionStarted(std::shared_ptr<ShopWare> ware);
  void SwitchShopMode();
  void OnDataUpdated();

  Shop2DView* View() const { return _shop2DView.Get(); }
  const std::string& ShowcaseID() const { return _showcaseID; }
  bool IsInBuyMode() const { return _isInBuyMode; }
  bool IsSellModeOnly() const { return _isSellModeOnly; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void ListenToView(Shop2DView& view, bool subscribe);
  void ListenToModels();
  void OnMoneyUpdated(app::CurrencyType) { OnDataUpdated(); }
  void BuildShowcase();
  ShopWare MakeWare(const std::string& id) const;
  bool QuestNeeds(const app::CollectibleGroup& group) const;
  void StartTransaction(const std::shared_ptr<ShopWare>& ware, ShopTransactionType type);

  engine::Ref<Shop2DView> _shop2DView;
  std::string _showcaseID;
  bool _isInBuyMode = true;
  bool _isSellModeOnly = false;
  bool _everShown = false;
  // The ware of this window's open transaction, at the price it showed.
  std::shared_ptr<ShopWare> _transactionWare;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace shops
