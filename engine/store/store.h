#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class StoreProductKind { Consumable, NonConsumable };

struct StoreProductDefinition {
  std::string id;
  StoreProductKind kind = StoreProductKind::Consumable;
};

// What the store tells about a product, formatted for the player's country.
struct StoreProductMetadata {
  std::string localizedTitle;
  std::string localizedDescription;
  // The amount with its currency sign, as the store formats it.
  std::string localizedPriceString;
  // ISO 4217.
  std::string isoCurrencyCode;
  double localizedPrice = 0.0;
};

struct StoreProduct {
  StoreProductDefinition definition;
  bool availableToPurchase = false;
  StoreProductMetadata metadata;
  // Empty until the product was bought in this process.
  std::string transactionId;
};

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotRecognised, Other };
enum class StorePurchaseFailure { UserCancelled, PaymentDeclined, ProductUnavailable, Unknown };
const char* ToString(StoreInitFailure reason);
const char* ToString(StorePurchaseFailure reason);

// How the listener answers a delivered purchase: Complete lets the store finish it at once; Pending keeps it
// unconfirmed until ConfirmPendingPurchase.
enum class PurchaseProcessingResult { Complete, Pending };

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  // The registered products the store knows, in registration order. Each object lives as long as the store
  // keeps this product list (until the next initialisation).
  virtual const std::vector<std::shared_ptr<StoreProduct>>& Products() const = 0;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
};

class IStoreExtensions {
 public:
  virtual ~IStoreExtensions() = default;
  // Delivers the unconfirmed purchases (and owned non-consumables) again, then answers.
  virtual void RestoreTransactions(std::function<void(bool success)> answer) = 0;
  // Told when a purchase waits for someone else's approval; it is delivered once approved.
  virtual void SetDeferredPurchaseListener(std::function<void(const StoreProduct&)> listener) = 0;
};

// Every call comes on the main thread, on a later frame than the request that caused it.
class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized(IStoreController& controller, IStoreExtensions& extensions) = 0;
  virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) = 0;
};

struct StoreConfiguration {
  std::vector<StoreProductDefinition> products;
  // The platform's test billing, which charges nothing; debug builds ask for it.
  bool useMockBilling = false;
};

// One product the store sells, with its price; registered products missing from the catalogue are not
// returned at initialisation.
struct StoreCatalogEntry {
  std::string id;
  std::string title;
  std::string description;
  double price = 0.0;
  std::string priceText;
  std::string currency;
  bool available = true;
};

// The platform's in-app purchase store, headless. The catalogue comes from SetCatalog, else from the packaged
// resource "Store/Catalog" ({"products": [{"id", "title", "description", "price", "priceText", "currency",
// "available"}]}), read at the first initialisation. Every answer is posted to the main-thread queue of the
// current engine, so it arrives on the next frame. Purchases answered Pending stay unconfirmed and are
// delivered again after the next successful initialisation and on every successful restore.
// Outcomes are scripted per product (tests): by default a purchase succeeds. Main thread only.
class Store final : public IStoreController, public IStoreExtensions {
 public:
  static constexpr const char* kCatalogResource = "Store/Catalog";

  enum class Outcome { Succeed, Cancel, Fail, Defer };

  static Store& Current();

  // Starts an initialisation; a listener given earlier is replaced and hears nothing more.
  void Initialize(IStoreListener& listener, StoreConfiguration configuration);
  // The listener is going away: answers still on their way are dropped.
  void Detach(const IStoreListener& listener);

  const std::vector<std::shared_ptr<StoreProduct>>& Products() const override { return products_; }
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const std::string& productId) override;
  void RestoreTransactions(std::function<void(bool success)> answer) override;
  void SetDeferredPurchaseListener(std::function<void(const StoreProduct&)> listener) override;

  void SetCatalog(std::vector<StoreCatalogEntry> catalog);
  // The catalogue in its JSON form; false, with an error line, when the text is not one.
  bool SetCatalogJson(std::string_view text);
  // The next `count` initialisations fail with the reason.
  void FailInitializations(int count, StoreInitFailure reason);
  // Purchases of the product end so from now on; Fail uses the given reason.
  void SetPurchaseOutcome(const std::string& productId, Outcome outcome,
                          StorePurchaseFailure reason = StorePurchaseFailure::Unknown);
  void SetRestoreAnswer(bool success) { restoreAnswer_ = success; }
  // A purchase of an earlier session that was never confirmed.
  void AddUnconfirmedPurchase(const std::string& productId);
  // Called with the product id at each confirmation of a pending purchase, before the store records it
  // (tests look at what the game had done by then). Reset clears it.
  void SetConfirmHook(std::function<void(const std::string&)> hook) { confirmHook_ = std::move(hook); }

  const std::vector<std::string>& UnconfirmedPurchases() const { return unconfirmed_; }
  const std::vector<std::string>& ConfirmedPurchases() const { return confirmed_; }
  int InitializeCalls() const { return initializeCalls_; }
  const std::optional<StoreConfiguration>& LastConfiguration() const { return configuration_; }
  bool IsInitialized() const { return initialized_; }

  // Forgets everything: catalogue, scripts, purchases, listener.
  void Reset();

 private:
  struct Script {
    Outcome outcome = Outcome::Succeed;
    StorePurchaseFailure reason = StorePurchaseFailure::Unknown;
  };

  void Post(std::function<void()> action);
  void FinishInitialization();
  void Deliver(const std::string& productId);
  void DeliverAgain();
  std::shared_ptr<StoreProduct> Find(const std::string& productId) const;
  const std::vector<StoreCatalogEntry>& Catalog();

  IStoreListener* listener_ = nullptr;
  // Answers carry the session they belong to; one from an earlier session is dropped.
  std::uint64_t session_ = 0;
  std::optional<StoreConfiguration> configuration_;
  std::optional<std::vector<StoreCatalogEntry>> catalog_;
  std::vector<std::shared_ptr<StoreProduct>> products_;
  bool initialized_ = false;
  int initializeCalls_ = 0;
  std::deque<StoreInitFailure> initFailures_;
  std::map<std::string, Script> scripts_;
  bool restoreAnswer_ = true;
  std::vector<std::string> unconfirmed_;
  std::vector<std::string> confirmed_;
  std::set<std::string> ownedNonConsumables_;
  std::function<void(const StoreProduct&)> deferredListener_;
  std::function<void(const std::string&)> confirmHook_;
  std::uint64_t transactions_ = 0;
};

}  // namespace engine
