/*
 * Plays an in-app store in memory, answering initialisation, purchases and restores from a
 * catalogue and per-product scripts. These requests go through Post, which queues the work for the
 * main thread and drops it once the session has moved on. A successful purchase gets a transaction
 * number, enters the unconfirmed list, reaches the listener through Deliver and moves to the
 * confirmed list in ConfirmPendingPurchase. Initialize has to come first, since posted work is
 * dropped while there is no listener.
 */
#include "engine/store/store.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {

const char* ToString(StoreInitFailure reason) {
  switch (reason) {
    case StoreInitFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case StoreInitFailure::NoProductsAvailable: return "NoProductsAvailable";
    case StoreInitFailure::AppNotRecognised: return "AppNotRecognised";
    case StoreInitFailure::Other: return "Other";
  }
  // Reached only by a value outside the enumerators.
  return "Other";
}

const char* ToString(StorePurchaseFailure reason) {
  switch (reason) {
    case StorePurchaseFailure::UserCancelled: return "UserCancelled";
    case StorePurchaseFailure::PaymentDeclined: return "PaymentDeclined";
    case StorePurchaseFailure::ProductUnavailable: return "ProductUnavailable";
    case StorePurchaseFailure::Unknown: return "Unknown";
  }
  return "Unknown";
}

Store& Store::Current() {
  static Store store;
  return store;
}

void Store::Post(std::function<void()> action) {
  // The session is copied when posting and compared when the queue runs, so an Initialize, Detach
  // or Reset in between silences the action. The same check lets posted actions use listener_
  // without a null test.
  Engine::Current().GetMainThreadQueue().Post(
      [this, session = session_, action = std::move(action)] {
        if (listener_ && session == session_) action();
      });
}

void Store::Initialize(IStoreListener& listener, StoreConfiguration configuration) {
  ++initializeCalls_;
  // Raised before Post below, so the new initialisation carries the new number and older queued
  // work is dropped.
  ++session_;
  listener_ = &listener;
  initialized_ = false;
  products_.clear();
  configuration_ = std::move(configuration);
  Post([this] { FinishInitialization(); });
}

void Store::Detach(const IStoreListener& listener) {
  // A listener that was already replaced can detach late without cutting off its successor.
  if (listener_ != &listener) return;
  listener_ = nullptr;
  deferredListener_ = nullptr;
  ++session_;
}

void Store::FinishInitialization() {
  // Each initialisation uses up one scripted failure: after two are queued, the third attempt goes
  // on to the catalogue.
  if (!initFailures_.empty()) {
    const StoreInitFailure reason = initFailures_.front();
    initFailures_.pop_front();
    listener_->OnInitializeFailed(reason);
    return;
  }
  std::vector<std::shared_ptr<StoreProduct>> products;
  for (const StoreProductDefinition& definition : configuration_->products) {
    const auto& catalog = Catalog();
    const auto entry =
        std::find_if(catalog.begin(), catalog.end(), [&](const StoreCatalogEntry& e) { return e.id == definition.id; });
    if (entry == catalog.end()) continue;
    auto product = std::make_shared<StoreProduct>();
    product->definition = definition;
    product->availableToPurchase = entry->available;
    product->metadata = {entry->title, entry->description, entry->priceText, entry->currency, entry->price};
    products.push_back(std::move(product));
  }
  if (products.empty()) {
    listener_->OnInitializeFailed(StoreInitFailure::NoProductsAvailable);
    return;
  }
  products_ = std::move(products);
  initialized_ = true;
  // The listener may detach or initialise again inside OnInitialized; redelivery must then not
  // follow.
  const std::uint64_t session = session_;
  listener_->OnInitialized(*this, *this);
  if (listener_ && session == session_) DeliverAgain();
}

// The shared pointer keeps a product alive for the caller even if products_ is cleared meanwhile.
std::shared_ptr<StoreProduct> Store::Find(const std::string& productId) const {
  for (const auto& product : products_)
    if (product->definition.id == productId) return product;
  return nullptr;
}

void Store::Deliver(const std::string& productId) {
  auto product = Find(productId);
  if (!product) {
    // A purchase of a product this session did not register still reaches the listener by its id.
    product = std::make_shared<StoreProduct>();
    product->definition.id = productId;
  }
  if (listener_->ProcessPurchase(*product) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(productId);
}

void Store::DeliverAgain() {
  const std::uint64_t session = session_;
  // Works on a copy, because a delivery answered Complete erases from unconfirmed_ and may insert
  // into ownedNonConsumables_ during the loop.
  std::vector<std::string> again = unconfirmed_;
  again.insert(again.end(), ownedNonConsumables_.begin(), ownedNonConsumables_.end());
  for (const std::string& id : again) {
    if (!listener_ || session != session_) return;
    Deliver(id);
  }
}

void Store::InitiatePurchase(const std::string& productId) {
  // The script is read at the request, so a later SetPurchaseOutcome does not change a purchase
  // already queued.
  const Script script = scripts_.contains(productId) ? scripts_.at(productId) : Script{};
  Post([this, productId, script] {
    auto product = Find(productId);
    if (!initialized_ || !product || !product->availableToPurchase) {
      StoreProduct unknown;
      unknown.definition.id = productId;
      listener_->OnPurchaseFailed(product ? *product : unknown, StorePurchaseFailure::ProductUnavailable);
      return;
    }
    switch (script.outcome) {
      // Cancel and Fail return before a transaction number is used or anything is recorded.
      case Outcome::Cancel: listener_->OnPurchaseFailed(*product, StorePurchaseFailure::UserCancelled); return;
      case Outcome::Fail: listener_->OnPurchaseFailed(*product, script.reason); return;
      case Outcome::Defer:
        if (deferredListener_) deferredListener_(*product);
        break;
      case Outcome::Succeed: break;
    }
    product->transactionId = std::string("T").append(std::to_string(++transactions_));
    // Recorded before delivery, because ConfirmPendingPurchase looks the id up here. A deferred
    // purchase whose session ends before approval also stays listed and is delivered after the
    // next successful initialisation.
    unconfirmed_.push_back(productId);
    if (script.outcome == Outcome::Defer) {
      // Approved a frame later.
      Post([this, productId] { Deliver(productId); });
    } else {
      Deliver(productId);
    }
  });
}

void Store::ConfirmPendingPurchase(const std::string& productId) {
  // Takes the first match only, so with the same id listed twice one confirmation leaves one open.
  const auto it = std::find(unconfirmed_.begin(), unconfirmed_.end(), productId);
  // An owned non-consumable delivered again with no open purchase stops here and is not recorded
  // twice.
  if (it == unconfirmed_.end()) return;
  // The hook must leave unconfirmed_ unchanged, since `it` is still needed for the erase.
  if (confirmHook_) confirmHook_(productId);
  unconfirmed_.erase(it);
  confirmed_.push_back(productId);
  const auto product = Find(productId);
  if (product && product->definition.kind == StoreProductKind::NonConsumable) ownedNonConsumables_.insert(productId);
}

void Store::RestoreTransactions(std::function<void(bool success)> answer) {
  Post([this, answer = std::move(answer)] {
    // Redelivery can make the listener detach or start a new session; the answer is then dropped.
    const std::uint64_t session = session_;
    if (restoreAnswer_) DeliverAgain();
    if (listener_ && session == session_) answer(restoreAnswer_);
  });
}

void Store::SetDeferredPurchaseListener(std::function<void(const StoreProduct&)> listener) {
  deferredListener_ = std::move(listener);
}

void Store::SetCatalog(std::vector<StoreCatalogEntry> catalog) { catalog_ = std::move(catalog); }

bool Store::SetCatalogJson(std::string_view text) {
  // With exceptions off, malformed text gives a discarded value, which fails the is_object test
  // below.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  const auto products = json.is_object() ? json.find("products") : json.end();
  if (!json.is_object() || products == json.end() || !products->is_array()) {
    Log::Error("[Store] The catalogue has no \"products\" array");
    return false;
  }
  // Built aside and moved in at the end, so a refused entry leaves the previous catalogue in
  // place.
  std::vector<StoreCatalogEntry> catalog;
  for (const auto& item : *products) {
    // The presence test comes first because item is const, and indexing a const object needs an
    // existing key. A missing price is accepted and becomes 0.
    if (!item.is_object() || !item.contains("id") || !item["id"].is_string() ||
        (item.contains("price") && !item["price"].is_number())) {
      Log::Error("[Store] A catalogue entry needs a text \"id\" and a numeric \"price\": " + item.dump());
      return false;
    }
    StoreCatalogEntry entry;
    entry.id = item["id"].get<std::string>();
    entry.title = item.value("title", "");
    entry.description = item.value("description", "");
    entry.price = item.value("price", 0.0);
    entry.priceText = item.value("priceText", "");
    entry.currency = item.value("currency", "");
    entry.available = item.value("available", true);
    catalog.push_back(std::move(entry));
  }
  catalog_ = std::move(catalog);
  return true;
}

const std::vector<StoreCatalogEntry>& Store::Catalog() {
  if (!catalog_) {
    const auto text = Resources::LoadText(kCatalogResource);
    if (!text) {
      Log::Warning(std::string("[Store] No catalogue at ") + kCatalogResource + ": the store sells nothing");
      // An empty catalogue is stored, so the next call finds a value and does not load and warn
      // again.
      catalog_.emplace();
    } else if (!SetCatalogJson(*text)) {
      catalog_.emplace();
    }
  }
  return *catalog_;
}

void Store::FailInitializations(int count, StoreInitFailure reason) {
  // Adds to failures already queued; a count of zero or less adds none.
  for (int i = 0; i < count; ++i) initFailures_.push_back(reason);
}

void Store::SetPurchaseOutcome(const std::string& productId, Outcome outcome, StorePurchaseFailure reason) {
  scripts_[productId] = Script{outcome, reason};
}

// Nothing is delivered now; the id waits for the next DeliverAgain.
void Store::AddUnconfirmedPurchase(const std::string& productId) { unconfirmed_.push_back(productId); }

void Store::Reset() {
  // Answers still queued from before the reset must not match a later session.
  const std::uint64_t session = session_;
  *this = Store();
  // Session 3 becomes 4. Starting over from 0 would reach 3 again after three initialisations.
  session_ = session + 1;
}

}  // namespace engine
