/*
 * Connects the game to the platform store: it registers products, starts purchases and restores,
 * and turns the store's callbacks into events. Init builds the wrappers and starts the store;
 * OnInitialized then keeps the store's controller and extensions, gives the wrappers their store
 * products and sets inited_, without which LaunchPurchase and RestorePurchases throw.
 * purchaseInProgress_ keeps a second launch out while one is running. A restore goes through a
 * PurchaseRestorer, which is dropped as soon as it reports.
 */
#include "online/purchases/iap_manager.h"

#include <set>
#include <utility>

#include "engine/log.h"
#include "engine/preferences.h"

namespace online {

// A failure sticks: a later success does not set the result back to true.
void PurchaseRestorer::OnTransactionsRestored(bool success) {
  if (!success) _success = false;
  FireRestoreFinishedIfNeeded();
}

void PurchaseRestorer::FireRestoreFinishedIfNeeded() { RestoreFinsihed.Raise(_success); }

void IAPManager::Init(const std::vector<ProductInfo>& products) {
  engine::Log::Info("[IAP] Creating products...");
  std::set<std::string> ids;
  std::vector<std::shared_ptr<ProductWrapper>> wrappers;
  std::string list;
  for (const ProductInfo& info : products) {
    // insert reports whether the id was new. Wrappers are collected in a local list, so a
    // duplicate returns with _products as it was and the store not started.
    if (!ids.insert(info.Id).second) {
      engine::Log::Error("[IAP] The product id \"" + info.Id + "\" is defined twice; the store is not initialised");
      return;
    }
    wrappers.push_back(std::make_shared<ProductWrapper>(info));
    list += "\n" + info.Id;
  }
  // In place before the store starts, because OnInitialized looks the wrappers up by id.
  _products = std::move(wrappers);
  engine::Log::Info("[IAP] Products: " + list);

  engine::StoreConfiguration configuration;
#ifndef NDEBUG
  configuration.useMockBilling = true;
#endif
  for (const ProductInfo& info : products) configuration.products.push_back(info.ToProductDefinition());
  engine::Store::Current().Initialize(*this, std::move(configuration));
}

// The vector is a copy, but its elements are the manager's own wrappers, seen as read-only.
std::vector<std::shared_ptr<const IProduct>> IAPManager::GetProducts() const {
  return {_products.begin(), _products.end()};
}

// Null for an unknown id, which each caller here has to handle.
std::shared_ptr<ProductWrapper> IAPManager::GetProductWrapperById(const std::string& id) const {
  for (const auto& wrapper : _products)
    if (wrapper->Id() == id) return wrapper;
  return nullptr;
}

void IAPManager::OnInitialized(engine::IStoreController& controller, engine::IStoreExtensions& extensions) {
  engine::Log::Info("[IAP] IAP initialized successfully");
  _storeController = &controller;
  _storeExtensions = &extensions;
  _storeExtensions->SetDeferredPurchaseListener([this](const engine::StoreProduct& p) { OnDeferred(p); });
  // A store product without a wrapper is logged and skipped. A wrapper the store does not list
  // gets no product here.
  for (const auto& product : controller.Products()) {
    if (auto wrapper = GetProductWrapperById(product->definition.id)) {
      wrapper->SetProduct(product);
    } else {
      engine::Log::Error("[IAP] Product definition not found for product \"" + product->definition.id + "\"");
    }
  }
  // Set before the event, so a listener may launch a purchase straight from it.
  inited_ = true;
  initSucceeded_.Raise();
}

void IAPManager::OnDeferred(const engine::StoreProduct& product) {
  engine::Log::Info("[IAP] Purchase deferred: " + product.definition.id);
}

void IAPManager::OnInitializeFailed(engine::StoreInitFailure reason) {
  engine::Log::Info("Billing failed to initialize!");
  switch (reason) {
    case engine::StoreInitFailure::PurchasingUnavailable: engine::Log::Info("Billing disabled!"); break;
    case engine::StoreInitFailure::NoProductsAvailable:
      engine::Log::Info("No products available for purchase!");
      break;
    case engine::StoreInitFailure::AppNotRecognised:
      engine::Log::Error("Is your App correctly uploaded on the relevant publisher console?");
      break;
    case engine::StoreInitFailure::Other: break;
  }
  // Raised for each reason. inited_ is not set on this path, so a launch after it still throws.
  initFailed_.Raise();
}

void IAPManager::LaunchPurchase(const IProduct& product) {
  engine::Log::Info("[IAP] Starting purchase product " + product.ToString());
  // The checks come before any change of state, so a throw leaves nothing to undo.
  if (!inited_) throw IAPException("IAP is not initialized");
  if (purchaseInProgress_) throw IAPException("Purchase already in progress");
  // The caller's product only supplies the id; the purchase uses the manager's own wrapper and its
  // store product.
  const auto wrapper = GetProductWrapperById(product.Id());
  if (!wrapper || !wrapper->CanBePurchased()) throw IAPException("Product can't be purchased");
  // Raised before the store call: if the answer came inside that call, setting it afterwards would
  // undo the clearing and block the next purchase.
  purchaseInProgress_ = true;
  engine::Log::Info("[IAP] Initiating purchase for " + product.Id() + "...");
  _storeController->InitiatePurchase(wrapper->Product()->definition.id);
}

engine::PurchaseProcessingResult IAPManager::ProcessPurchase(const engine::StoreProduct& product) {
  const std::string& id = product.definition.id;
  engine::Log::Info("[IAP] Process purchase: " + id);
  const auto wrapper = GetProductWrapperById(id);
  if (!wrapper) {
    engine::Log::Info("[IAP] Unknown product: " + id);
    _storeController->ConfirmPendingPurchase(id);
    return engine::PurchaseProcessingResult::Complete;
  }
  engine::Log::Info("[IAP] Notify purchase succeeded: " + id);
  if (purchaseSucceeded_.Empty()) {
    // Nobody grants it, so it must not be consumed: it stays pending and the store delivers it again.
    engine::Log::Error("[IAP] ********* PurchaseSucceeded callback not set!!! ********* " + id);
    return engine::PurchaseProcessingResult::Pending;
  }
  try {
    // Listeners have to finish granting before they return, because the purchase is confirmed
    // right after.
    purchaseSucceeded_.Raise(*wrapper);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[IAP] Exception in client code: ") + e.what());
    // The purchase stays unconfirmed, so the store delivers it again; the windows waiting on it hear a
    // failure and the next purchase may start, or the game would stay behind the loader for good.
    purchaseInProgress_ = false;
    purchaseFailed_.Raise(*wrapper);
    return engine::PurchaseProcessingResult::Pending;
  }
  _storeController->ConfirmPendingPurchase(id);
  purchaseInProgress_ = false;
  return engine::PurchaseProcessingResult::Pending;
}

void IAPManager::OnPurchaseFailed(const engine::StoreProduct& product, engine::StorePurchaseFailure reason) {
  const std::string& id = product.definition.id;
  engine::Log::Info("[IAP] Purchase failed: " + id + ". Reason: " + engine::ToString(reason));
  // Cleared before the lookup, so a failure for an unknown id also lets the next purchase start.
  purchaseInProgress_ = false;
  const auto wrapper = GetProductWrapperById(id);
  if (!wrapper) {
    engine::Log::Error("[IAP] Unknown product: " + id);
    return;
  }
  // A cancel by the player has its own event; the other reasons count as failures.
  if (reason == engine::StorePurchaseFailure::UserCancelled) {
    purchaseCanceled_.Raise(*wrapper);
  } else {
    purchaseFailed_.Raise(*wrapper);
  }
}

void IAPManager::RestorePurchases() {
  if (!inited_) throw IAPException("IAP is not initialized");
  if (_restorer) throw IAPException("Restore already in progress");
  engine::Log::Info("[IAP] Restoring purchases...");
  // Also serves as the mark of a running restore: it is set from here until DropRestorer.
  _restorer = std::make_shared<PurchaseRestorer>();
  _restorer->RestoreFinsihed.Subscribe(engine::MakeDelegate(this, &IAPManager::OnTransactionsRestored));
  // The callback shares ownership of the restorer and does not capture the manager. A reply after
  // OnDestroy therefore finds a live object whose event no longer leads here.
  _storeExtensions->RestoreTransactions(
      [restorer = _restorer](bool success) { restorer->OnTransactionsRestored(success); });
}

void IAPManager::DropRestorer() {
  if (_restorer) _restorer->RestoreFinsihed.Unsubscribe(engine::MakeDelegate(this, &IAPManager::OnTransactionsRestored));
  _restorer.reset();
}

void IAPManager::OnTransactionsRestored(bool success) {
  // Dropped before the events, so a listener may start a new restore at once. This runs inside the
  // restorer's own event, and the callback's share keeps the object alive until it returns.
  DropRestorer();
  if (success) {
    // Written and saved before listeners hear of it; a failed restore leaves the stored value
    // alone.
    engine::Preferences::Current().SetInt(FirstRestore, 1);
    engine::Preferences::Current().Save();
    engine::Log::Info("[IAP] Transactions restored successfully");
    restoreSucceeded_.Raise();
  } else {
    engine::Log::Info("[IAP] Restore transactions failed");
    restoreFailed_.Raise();
  }
}

void IAPManager::OnDestroy() {
  DropRestorer();
  engine::Store::Current().Detach(*this);
  engine::Behaviour::OnDestroy();
}

}  // namespace online
