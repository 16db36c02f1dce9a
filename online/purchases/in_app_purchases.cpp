/*
 * Creates the store manager from its template, feeds it the product list and turns its events into
 * the game's own. Init subscribes to the manager and then hands it the products; a failure answer
 * schedules the same hand-over again through RuntimeTimer, while a success answer computes both
 * price lists and raises InitFinished. Buying and restoring are checked here first and then passed
 * on, and their results come back through the manager's events. Init can end early, so later calls
 * test for a missing manager.
 */
#include "online/purchases/in_app_purchases.h"

#include <exception>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/templates.h"
#include "engine/world.h"

namespace online {
namespace {

// Returned when there are no settings: the getters hand out references, so these empty lists must
// outlive the call.
const std::vector<ProductSetting> kNoPacks;
const std::vector<DiscountOffer> kNoDiscountOffers;
const std::vector<EventOffer> kNoEventOffers;

}  // namespace

void InAppPurchases::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("InAppSettings", InAppSettings);
  d("RuntimeTimer", RuntimeTimer);
  core::di::Injectable::DeclareDependencies(d);
}

void InAppPurchases::Init() {
  if (_isInited) return;
  _isInited = true;
  if (!PrefabsProvider) {
    engine::Log::Error("PrefabsProvider is null");
    return;
  }
  const auto prefab = PrefabsProvider->IapPurchases.Value();
  engine::Node* node = prefab ? engine::Instantiate(*prefab) : nullptr;
  // GetComponent is asked for the interface, but the reference is built from engine::Component,
  // hence the cast here and the RefCast back below. A missing template, node or component ends as
  // null and shares one error.
  auto* component = node ? dynamic_cast<engine::Component*>(node->GetComponent<IIAPManager>()) : nullptr;
  if (!component) {
    engine::Log::Error("_inappManager is null");
    return;
  }
  node->GetWorld().KeepAcrossSceneLoads(*node);
  _inapManager = engine::RefCast<IIAPManager>(engine::Ref<engine::Component>::FromThis(component));

  IIAPManager& manager = *_inapManager;
  // Subscribed before InitCallExpression runs, so an answer raised while the manager is still
  // inside its Init is not missed.
  manager.InitSucceeded().Subscribe(engine::MakeDelegate(this, &InAppPurchases::OnStoreInited));
  manager.InitFailed().Subscribe(engine::MakeDelegate(this, &InAppPurchases::OnStoreInitFailed));
  manager.RestoreSucceeded().Subscribe(engine::MakeDelegate(this, &InAppPurchases::OnRestoreSucceeded));
  manager.RestoreFailed().Subscribe(engine::MakeDelegate(this, &InAppPurchases::OnRestoreFailed));
  manager.PurchaseSucceeded().Subscribe(engine::MakeDelegate(this, &InAppPurchases::OnPurchaseSucceeded));
  manager.PurchaseCanceled().Subscribe(engine::MakeDelegate(this, &InAppPurchases::OnPurchaseCanceled));
  manager.PurchaseFailed().Subscribe(engine::MakeDelegate(this, &InAppPurchases::OnPurchaseFailed));

  if (!InAppSettings) {
    engine::Log::Error("InAppSettings is null");
    return;
  }
  InitCallExpression();
}

void InAppPurchases::InitCallExpression() {
  IIAPManager* manager = _inapManager.Get();
  if (!manager) return;
  // This must stay a copy: ProductDefinitions returns the settings' cached list, and appending
  // offers to that one would add them again on each retry. With 6 packs, 2 event offers and 1
  // discount offer, each attempt registers 9 products.
  std::vector<ProductInfo> products = InAppSettings->ProductDefinitions();
  for (const EventOffer& offer : InAppSettings->EventOffers()) products.emplace_back(offer.StoreId, ProductType::Consumable);
  for (const DiscountOffer& offer : InAppSettings->DiscountOffers())
    products.emplace_back(offer.StoreId, ProductType::Consumable);
  manager->Init(products);
}

void InAppPurchases::OnStoreInited() {
  if (IIAPManager* manager = _inapManager.Get()) {
    manager->InitSucceeded().Unsubscribe(engine::MakeDelegate(this, &InAppPurchases::OnStoreInited));
    manager->InitFailed().Unsubscribe(engine::MakeDelegate(this, &InAppPurchases::OnStoreInitFailed));
  }
  RecalculateOfferPrices();
  RecalculateProductPrices();
  isPricesLoaded_ = true;
  // Raised after the price calculation, so a handler can read the prices at once.
  initFinished_.Raise();
}

void InAppPurchases::OnStoreInitFailed() {
  if (!RuntimeTimer) {
    engine::Log::Error("[IAP] No runtime timer: the store initialisation is not retried");
    return;
  }
  // The subscriptions are kept on failure, so the next attempt's answer arrives here or in
  // OnStoreInited, and another failure schedules another attempt.
  RuntimeTimer->Invoke(engine::MakeDelegate(this, &InAppPurchases::InitCallExpression), kRetryDelaySeconds);
}

// Index in the result follows the order of the two loops: with 2 event offers, index 2 is the
// first discount offer. Without a result the earlier list stays.
void InAppPurchases::RecalculateOfferPrices() {
  if (!InAppSettings) return;
  std::vector<std::string> ids;
  for (const EventOffer& offer : InAppSettings->EventOffers()) ids.push_back(offer.StoreId);
  for (const DiscountOffer& offer : InAppSettings->DiscountOffers()) ids.push_back(offer.StoreId);
  if (auto prices = PricesOf(ids)) offerPrices_ = std::move(prices);
}

void InAppPurchases::RecalculateProductPrices() {
  if (!InAppSettings) return;
  std::vector<std::string> ids;
  for (const ProductSetting& pack : InAppSettings->ProductSettings()) ids.push_back(pack.StoreId);
  if (auto prices = PricesOf(ids)) productPrices_ = std::move(prices);
}

// Gives one entry per id, even for ids the manager does not know, so callers can match entries by
// index. The result is nullopt before the store is ready or when reading the products throws.
std::optional<std::vector<PriceInfo>> InAppPurchases::PricesOf(const std::vector<std::string>& storeIds) const {
  IIAPManager* manager = _inapManager.Get();
  if (!manager || !manager->Inited()) return std::nullopt;
  try {
    const auto products = manager->GetProducts();
    std::vector<PriceInfo> prices;
    prices.reserve(storeIds.size());
    for (const std::string& id : storeIds) {
      const IProduct* found = nullptr;
      for (const auto& product : products)
        if (product->Id() == id) {
          found = product.get();
          break;
        }
      prices.push_back(SetPriceInfo(found, id));
    }
    return prices;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("error while retrieving products. Error message: ") + e.what() + " ");
    return std::nullopt;
  }
}

// An id missing from the manager's list gets price 0 and texts that are present but empty. A
// listed ProductWrapper without store data passes on its -1 and absent texts instead.
PriceInfo InAppPurchases::SetPriceInfo(const IProduct* product, const std::string& storeId) {
  if (!product) {
    engine::Log::Error("cant find store data for product with id = " + storeId);
    return PriceInfo{storeId, 0.0f, std::string(), std::string()};
  }
  return PriceInfo{storeId, product->Price(), product->Currency(), product->LocalizedPrice()};
}

const std::vector<DiscountOffer>& InAppPurchases::DiscountOffers() const {
  return InAppSettings ? InAppSettings->DiscountOffers() : kNoDiscountOffers;
}

const std::vector<EventOffer>& InAppPurchases::EventOffers() const {
  return InAppSettings ? InAppSettings->EventOffers() : kNoEventOffers;
}

const std::vector<ProductSetting>& InAppPurchases::ProductInfos() const {
  return InAppSettings ? InAppSettings->ProductSettings() : kNoPacks;
}

bool InAppPurchases::StartBuyingProduct(const std::string& id) {
  IIAPManager* manager = _inapManager.Get();
  if (!manager || !manager->Inited()) {
    engine::Log::Error("StartBuyingProduct called when sotr is not inited yet");
    return false;
  }
  if (manager->PurchaseInProgress()) {
    engine::Log::Error("StartBuyingProduct called when purchase process already running");
    return false;
  }
  // The returned vector of shared pointers lives until the loop ends, so the product stays valid
  // throughout the LaunchPurchase call.
  for (const auto& product : manager->GetProducts()) {
    if (product->Id() != id) continue;
    manager->LaunchPurchase(*product);
    return true;
  }
  engine::Log::Error("StartBuyingProduct called with product than is not exist in store");
  return false;
}

bool InAppPurchases::RestorePurchases() {
  IIAPManager* manager = _inapManager.Get();
  if (!manager || !manager->Inited()) {
    engine::Log::Error("IAP is not inited");
    return false;
  }
  if (manager->RestoreInProgress()) {
    engine::Log::Error("Restore in progress");
    return false;
  }
  manager->RestorePurchases();
  return true;
}

void InAppPurchases::NotifyPurchaseFinished(PurchaseResult result, const IProduct& product) {
  engine::Log::Info("Purchase finished. Result: " + std::string(core::EnumName(result)) +
                    ". Product: " + product.Id());
  purchaseProcessCompleted_.Raise(result, product.Id());
}

}  // namespace online
