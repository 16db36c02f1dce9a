/*
 * Shows the bank window and takes a purchase from the buy click to its result. Show rebuilds the
 * product lists before the window appears, and Hide gives back the currency panel. A click passes
 * the parental gate, then the checks in OnAgeAnswered, then StartPurchase, which waits for the
 * purchase service's completion event. _purchaseInProgress lets one purchase run at a time, and
 * both endings, EndRefusedPurchase and OnPurchaseProcessCompleted, clear it, hide the loader and
 * drop the subscription.
 */
#include "online/bank/bank_mediator.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/network.h"
#include "engine/node.h"
#include "online/purchases/iap_manager.h"
#include "ui/window_view.h"

namespace online {

BankMediator::~BankMediator() {
  *_alive = false;
  if (BankViewNew* view = _instancedView.Get()) {
    view->OnCloseButtonClick.Unsubscribe(engine::MakeDelegate(this, &BankMediator::Hide));
    view->OnBuyProduct.Unsubscribe(engine::MakeDelegate(this, &BankMediator::BuyProduct));
  }
  // The services go with the container at the same time as the bank: only the scene's view is let go of here.
}

void BankMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("InAppPurchases", InAppPurchases);
  d("ParentControlMediator", ParentControlMediator);
  d("PrefabsProvider", PrefabsProvider);
  d("BankModel", BankModel);
  d("Alert", Alert);
  d("Loader", Loader);
  d("CharacterControl", CharacterControl);
  d("PermomentCollectModel", PermomentCollectModel);
  d("HudMediator", HudMediator);
  d("AtlasHolder", AtlasHolder);
  core::di::Injectable::DeclareDependencies(d);
}

bool BankMediator::IsReachable() {
  return engine::Network::GetReachability() != engine::NetworkReachability::NotReachable;
}

// The subscriptions are made once here and last across shows. The node starts inactive, and a
// failed build leaves the view empty, which the other methods allow for.
void BankMediator::Initialize(engine::Transform& uiRoot) {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = ui::BuildWindowView<BankViewNew>(provider ? &provider->Bank : nullptr, &uiRoot, ui::GuiPanelID::Bank,
                                                "BankMediator", "Bank");
  _instancedView = built.view;
  if (BankViewNew* view = _instancedView.Get()) {
    view->SetAtlases(AtlasHolder.get());
    view->OnCloseButtonClick.Subscribe(engine::MakeDelegate(this, &BankMediator::Hide));
    view->OnBuyProduct.Subscribe(engine::MakeDelegate(this, &BankMediator::BuyProduct));
  }
  if (built.node) built.node->SetActive(false);
  if (Alert) Alert->OnBankMediatorShow().Subscribe(engine::MakeDelegate(this, &BankMediator::OnAlertBankShow));
  SetStartTabs(app::CurrencyType::Hard);
}

void BankMediator::OnAlertBankShow(app::CurrencyType type) {
  // Show fills the lists before the tab for the requested currency is chosen.
  Show();
  SetStartTabs(type);
}

void BankMediator::SetStartTabs(app::CurrencyType type) {
  if (BankViewNew* view = _instancedView.Get()) view->SetStartTabs(type);
}

void BankMediator::BuildBankProductsView() {
  // Kept as a member because OnPurchaseProcessCompleted later looks up the bought product in this
  // list.
  _products = InAppPurchases ? InAppPurchases->ProductInfos() : std::vector<ProductSetting>{};
  std::vector<BankViewNew::PackEntry> hard;
  std::vector<BankViewNew::PackEntry> soft;
  for (const ProductSetting& pack : _products) {
    // The first-buy offer needs a bonus above zero and no earlier purchase: a bonus of 50 shows
    // until the product is bought, a bonus of 0 never does. Without a bank model the product
    // counts as not bought.
    const bool firstBuy =
        !(BankModel && BankModel->IsItemWereBought(pack.StoreId)) && pack.AdditionalCurrencyFirstBuy > 0;
    if (pack.CurrencyType == app::CurrencyType::Hard) hard.emplace_back(pack, firstBuy);
    if (pack.CurrencyType == app::CurrencyType::Soft) soft.emplace_back(pack, firstBuy);
  }
  BankViewNew* view = _instancedView.Get();
  if (!view) return;
  view->InitGemBankInfo(hard);
  view->InitCoinBankInfo(soft);
  // An empty value stands in when there is no purchase service, so the view gets its prices
  // through the same call either way.
  static const std::optional<std::vector<PriceInfo>> kNoPrices;
  const auto& prices = InAppPurchases ? InAppPurchases->ProductPrices() : kNoPrices;
  if (!prices) engine::Log::Warning("Price download error");
  view->InitBankPrices(prices, Alert.get());
}

void BankMediator::Show() {
  BankViewNew* view = _instancedView.Get();
  if (!view) {
    engine::Log::Error("[BankMediator] The bank was not built: nothing to show");
    return;
  }
  // Rebuilt on every show, so first-buy marks and prices match the current state.
  BuildBankProductsView();
  view->GetNode().SetActive(true);
  if (HudMediator) {
    HudMediator->SetCurrencyPanelState(true, &view->GetTransform(), true);
    // Counted because Show can run again while the bank is open, for example from an alert: two
    // shows push the panel twice, and one Hide then pops it twice.
    ++_currencyPanelPushes;
  }
}

void BankMediator::Hide() {
  app::CollectPendingCard(PermomentCollectModel.get(), CharacterControl.get());
  if (BankViewNew* view = _instancedView.Get()) view->GetNode().SetActive(false);
  // Every push of a show is popped, so that a window that lent the panel takes it back onto a clean stack.
  for (; _currencyPanelPushes > 0; --_currencyPanelPushes)
    if (HudMediator) HudMediator->SetCurrencyPanelState(false, nullptr, true);
  // Raised last, when the window is inactive and the currency panel is already given back.
  onHide_.Raise();
}

void BankMediator::BuyProduct(ProductSetting pack) {
  if (!ParentControlMediator) {
    engine::Log::Error("[BankMediator] No parental gate: nothing can be bought");
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  // The answer may come after this call has returned, so the product is moved into the callback,
  // and the weak reference keeps a late answer from reaching a destroyed bank.
  ParentControlMediator->CheckAge([this, alive, pack = std::move(pack)](bool confirmed) {
    if (!alive.expired()) OnAgeAnswered(pack, confirmed);
  });
}

void BankMediator::OnAgeAnswered(const ProductSetting& pack, bool confirmed) {
  if (!confirmed) return;
  // Tested after the gate, not at the click, because another purchase may have started while the
  // question was open.
  if (_purchaseInProgress) {
    engine::Log::Warning("Purchase already started");
    return;
  }
  if (!IsReachable()) {
    if (Alert) Alert->ShowNoInternet();
    if (BankViewNew* view = _instancedView.Get()) view->UnLockBuyButton(pack.StoreId);
    return;
  }
  if (!InAppPurchases || !InAppPurchases->IsPricesLoaded()) {
    if (Alert) Alert->ShowSimpleAllert("SCRIPTABLE_TEXTDB_TEXT_BUYINGFAILURE");
    return;
  }
  StartPurchase(pack);
}

// Expects InAppPurchases to be set and its prices loaded, as OnAgeAnswered has checked.
void BankMediator::StartPurchase(const ProductSetting& pack) {
  _purchaseInProgress = true;
  if (Loader) Loader->Show();
  // Subscribed before the start, so that a result raised during StartBuyingProduct is not missed.
  InAppPurchases->PurchaseProcessCompleted().Subscribe(
      engine::MakeDelegate(this, &BankMediator::OnPurchaseProcessCompleted));
  bool started = false;
  try {
    // A thrown IAPException leaves started false, so it is cleaned up in the same way as a plain
    // refusal.
    started = InAppPurchases->StartBuyingProduct(pack.StoreId);
  } catch (const IAPException& e) {
    engine::Log::Error(std::string("[BankMediator] The purchase could not start: ") + e.what());
  }
  if (!started) EndRefusedPurchase(pack.StoreId);
}

void BankMediator::EndRefusedPurchase(const std::string& storeId) {
  // Without this the handler would stay subscribed and run twice for the next purchase's result.
  InAppPurchases->PurchaseProcessCompleted().Unsubscribe(
      engine::MakeDelegate(this, &BankMediator::OnPurchaseProcessCompleted));
  _purchaseInProgress = false;
  if (Loader) Loader->Hide();
  ShowFailure();
  if (BankViewNew* view = _instancedView.Get()) view->UnLockBuyButton(storeId);
}

// The cause shown depends on the network at this moment: a failure while offline is reported as
// missing internet, not as a failed purchase.
void BankMediator::ShowFailure() {
  if (!Alert) return;
  if (IsReachable())
    Alert->ShowSimpleAllert("SCRIPTABLE_TEXTDB_TEXT_BUYINGFAILURE");
  else
    Alert->ShowNoInternet();
}

void BankMediator::OnPurchaseProcessCompleted(PurchaseResult result, std::string storeId) {
  _purchaseInProgress = false;
  if (Loader) Loader->Hide();
  switch (result) {
    case PurchaseResult::Cancelled: engine::Log::Info("Purchase cancelled"); break;
    case PurchaseResult::Failed:
      engine::Log::Warning("Purchase failed");
      ShowFailure();
      break;
    case PurchaseResult::Succeeded: {
      // The result may name a product that is not in the list last built; then no first-buy label
      // is touched, but the success is still announced.
      const bool known = std::any_of(_products.begin(), _products.end(),
                                     [&storeId](const ProductSetting& p) { return p.StoreId == storeId; });
      if (known)
        if (BankViewNew* view = _instancedView.Get()) view->LockFirstLabel(storeId);
      purchaseCompleteSuccess_.Raise();
      break;
    }
  }
  // The subscription belongs to one purchase, and StartPurchase adds it again for the next.
  if (InAppPurchases)
    InAppPurchases->PurchaseProcessCompleted().Unsubscribe(
        engine::MakeDelegate(this, &BankMediator::OnPurchaseProcessCompleted));
  // The button is released for every result, cancellation included, so the product can be bought
  // again.
  if (BankViewNew* view = _instancedView.Get()) view->UnLockBuyButton(storeId);
}

}  // namespace online
