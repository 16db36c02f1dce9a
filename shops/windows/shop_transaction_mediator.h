#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/definitions/project_settings_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/models/currency_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "online/i_bank_mediator.h"
#include "shops/trade_helper.h"
#include "shops/windows/i_shop_transaction_owner.h"
#include "shops/windows/shop_transaction_type.h"
#include "shops/windows/shop_transaction_view.h"
#include "shops/windows/shop_ware.h"
#include "ui/alerts/allert_helper.h"
#include "ui/gui_panel.h"

namespace shops {

// The one quantity dialog of every purchase and sale (ShopTransaction). It checks the wallet, sends the
// player to the bank when a purchase is not affordable, asks before the whole soft balance is spent, and
// reports the confirmed ware and quantity; the trade is the caller's. Each transaction has one owner, who
// alone hears its end (see IShopTransactionOwner); the four events are raised as well, for observers.
// Container singleton; main thread only.
class ShopTransactionMediator : public core::di::Injectable, public ui::IGuiPanel {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<app::ProjectSettingsDB> ProjectSettingsDB;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<ui::AllertHelper> AllertHelper;
  std::shared_ptr<shops::TradeHelper> TradeHelper;
  // For the bank, which may not be built.
  std::shared_ptr<core::di::Container> Container;

  engine::Event<std::string, std::int32_t, ShopTransactionType> TransactionConfirmed;
  engine::Event<> TransactionCancelled;
  engine::Event<> IterateLeftButtonClicked;
  engine::Event<> IterateRightButtonClicked;

  ShopTransactionMediator() = default;
  ShopTransactionMediator(const ShopTransactionMediator&) = delete;
  ShopTransactionMediator& operator=(const ShopTransactionMediator&) = delete;
  ~ShopTransactionMediator() override;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::ShopTransaction; }
  // Does nothing: the dialog opens only through StartTransaction.
  void Show() override {}
  // Closes the dialog; an open transaction's owner hears a cancel.
  void Hide() override;
  void Initialize(engine::Transform& uiRoot) override;

  // Opens the dialog on the ware; a transaction still open is cancelled to its owner first. The owner (may be
  // null) must outlive the transaction.
  void StartTransaction(std::shared_ptr<ShopWare> ware, std::int32_t stockQuantity,
                        ShopTransactionType transactionType, bool iterationEnabled, bool faderIsSolid,
                        IShopTransactionOwner* owner);

  // The confirm of the quantity, as the view reports it.
  void OnTransactionConfirmed(std::int32_t quantity);
  void OnTransactionCancelled();
  void OnIterateLeftButtonClicked();
  void OnIterateRightButtonClicked();

  bool IsOpen() const { return _ware != nullptr; }
  ShopTransactionView* View() const { return _view.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  enum class Ending { Cancelled, Left, Right };

  void Confirm(const std::string& itemID, std::int32_t quantity, ShopTransactionType type);
  void End(Ending ending);
  // Takes the owner away, so that nothing else reports to it.
  IShopTransactionOwner* TakeOwner();
  static void RaiseAboveTheShopWindows(ShopTransactionView& view);
  engine::ui::Sprite* CurrencyIcon(app::CurrencyType currency) const;
  void WaitForBank();
  void StopWaitingForBank();
  void OnBankClosed();

  engine::Ref<ShopTransactionView> _view;
  std::shared_ptr<ShopWare> _ware;
  ShopTransactionType _transactionType = ShopTransactionType::Buy;
  std::int32_t _stockQuantity = 0;
  IShopTransactionOwner* _owner = nullptr;
  // Counts the openings and closings, so that a late confirmation knows its transaction is gone.
  std::uint64_t _transactionSerial = 0;
  std::shared_ptr<online::IBankMediator> _bankWaitedFor;
  // The alerts' continuations may outlive this mediator.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace shops
