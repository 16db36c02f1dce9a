#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/models/permoment_collect_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "core/di/injectable.h"
#include "domain/app/currency.h"
#include "domain/world/i_character_control.h"
#include "engine/event.h"
#include "engine/object.h"
#include "online/bank/bank_view_new.h"
#include "online/i_bank_mediator.h"
#include "online/i_parent_control_mediator.h"
#include "online/purchases/bank_model.h"
#include "online/purchases/in_app_purchases.h"
#include "ui/alerts/allert_helper.h"
#include "ui/gui_panel.h"
#include "ui/i_hud_mediator.h"
#include "ui/loader_mediator.h"

namespace online {

// The bank (Bank): the currency packs for real money, a gem list and a coin list, each buy behind the
// parental gate and under the loader until the store's purchase ends. The purchase processor has granted the
// pack before this window hears the completion. Container singleton; main thread only.
class BankMediator : public core::di::Injectable, public ui::IGuiPanel, public IBankMediator {
 public:
  std::shared_ptr<IInAppPurchases> InAppPurchases;
  std::shared_ptr<IParentControlMediator> ParentControlMediator;
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<online::BankModel> BankModel;
  std::shared_ptr<ui::AllertHelper> Alert;
  std::shared_ptr<ui::LoaderMediator> Loader;
  std::shared_ptr<world::ICharacterControl> CharacterControl;
  std::shared_ptr<app::PermomentCollectModel> PermomentCollectModel;
  std::shared_ptr<ui::IHudMediator> HudMediator;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;

  BankMediator() = default;
  BankMediator(const BankMediator&) = delete;
  BankMediator& operator=(const BankMediator&) = delete;
  ~BankMediator() override;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::Bank; }
  void Show() override;
  void Hide() override;
  void Initialize(engine::Transform& uiRoot) override;

  void SetStartTabs(app::CurrencyType type) override;
  engine::Event<>& OnHide() override { return onHide_; }
  engine::Event<>& PurchaseCompleteSuccess() override { return purchaseCompleteSuccess_; }

  void BuyProduct(ProductSetting pack);
  void OnPurchaseProcessCompleted(PurchaseResult result, std::string storeId);

  BankViewNew* View() const { return _instancedView.Get(); }
  bool IsPurchaseInProgress() const { return _purchaseInProgress; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void BuildBankProductsView();
  void OnAgeAnswered(const ProductSetting& pack, bool confirmed);
  void StartPurchase(const ProductSetting& pack);
  // A purchase the store never started ends as a failed one: nothing else would take the loader away.
  void EndRefusedPurchase(const std::string& storeId);
  void ShowFailure();
  void OnAlertBankShow(app::CurrencyType type);
  static bool IsReachable();

  engine::Ref<BankViewNew> _instancedView;
  std::vector<ProductSetting> _products;
  bool _purchaseInProgress = false;
  // The currency-panel pushes of the shows not yet hidden.
  int _currencyPanelPushes = 0;
  // Survives the window: the gate may answer after the bank was destroyed.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  engine::Event<> onHide_;
  engine::Event<> purchaseCompleteSuccess_;
};

}  // namespace online
