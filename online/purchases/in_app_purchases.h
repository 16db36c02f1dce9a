#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes/prefabs_provider.h"
#include "app/time/runtime_timer.h"
#include "core/di/injectable.h"
#include "core/enum_info.h"
#include "engine/event.h"
#include "engine/object.h"
#include "online/purchases/iap_manager.h"
#include "online/purchases/in_app_settings.h"

namespace online {

#define GLIMMER_PURCHASE_RESULT(X) X(Succeeded, 0) X(Failed, 1) X(Cancelled, 2)
GLIMMER_ENUM(PurchaseResult, GLIMMER_PURCHASE_RESULT)

// The displayable price of one store product. The texts are absent for a product the store did not return.
struct PriceInfo {
  std::string StoreId;
  float Price = 0.0f;
  // ISO 4217.
  std::optional<std::string> Currency;
  std::optional<std::string> LocalizedPrice;
};

class IInAppPurchases {
 public:
  virtual ~IInAppPurchases() = default;
  virtual engine::Event<>& InitFinished() = 0;
  virtual engine::Event<bool>& RestoreFinished() = 0;
  // (result, store id): one per purchase that ended.
  virtual engine::Event<PurchaseResult, std::string>& PurchaseProcessCompleted() = 0;
  virtual void Init() = 0;
  virtual bool IsPricesLoaded() const = 0;
  virtual const std::vector<DiscountOffer>& DiscountOffers() const = 0;
  virtual const std::vector<EventOffer>& EventOffers() const = 0;
  // Absent until the store has initialised: the event offers, then the discount offers.
  virtual const std::optional<std::vector<PriceInfo>>& OfferPrices() const = 0;
  virtual const std::vector<ProductSetting>& ProductInfos() const = 0;
  // Absent until the store has initialised: the packs in bank order.
  virtual const std::optional<std::vector<PriceInfo>>& ProductPrices() const = 0;
  // False, with an error line, when the purchase was refused before it reached the store: no
  // PurchaseProcessCompleted follows then. The manager's IAPException for a product that cannot be bought
  // reaches the caller.
  virtual bool StartBuyingProduct(const std::string& id) = 0;
  // False, with an error line, when refused: no RestoreFinished follows then.
  virtual bool RestorePurchases() = 0;
  // The hard currency of the daily quests' hard chest (design data); 0 without settings.
  virtual std::int32_t DailyHardRewardAmount() const = 0;
};

// The game's one door to the store: it creates the store manager from its template, registers the packs and
// offers of InAppSettings, retries a failed store initialisation every 120 s of game time without limit,
// computes the prices once the store answered, and reports every purchase as PurchaseProcessCompleted.
class InAppPurchases : public core::di::Injectable, public IInAppPurchases {
 public:
  static constexpr float kRetryDelaySeconds = 120.0f;

  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<online::InAppSettings> InAppSettings;
  std::shared_ptr<app::IRuntimeTimer> RuntimeTimer;

  engine::Event<>& InitFinished() override { return initFinished_; }
  engine::Event<bool>& RestoreFinished() override { return restoreFinished_; }
  engine::Event<PurchaseResult, std::string>& PurchaseProcessCompleted() override { return purchaseProcessCompleted_; }

  // Runs once; a second call does nothing.
  void Init() override;
  bool IsPricesLoaded() const override { return isPricesLoaded_; }
  const std::vector<DiscountOffer>& DiscountOffers() const override;
  const std::vector<EventOffer>& EventOffers() const override;
  const std::optional<std::vector<PriceInfo>>& OfferPrices() const override { return offerPrices_; }
  const std::vector<ProductSetting>& ProductInfos() const override;
  const std::optional<std::vector<PriceInfo>>& ProductPrices() const override { return productPrices_; }
  bool StartBuyingProduct(const std::string& id) override;
  bool RestorePurchases() override;
  std::int32_t DailyHardRewardAmount() const override {
    return InAppSettings ? InAppSettings->DailyHardRewardAmount : 0;
  }

  // The store manager, once Init found it.
  IIAPManager* Manager() const { return _inapManager.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void InitCallExpression();
  void OnStoreInited();
  void OnStoreInitFailed();
  void OnRestoreSucceeded() { restoreFinished_.Raise(true); }
  void OnRestoreFailed() { restoreFinished_.Raise(false); }
  void OnPurchaseSucceeded(const IProduct& product) { NotifyPurchaseFinished(PurchaseResult::Succeeded, product); }
  void OnPurchaseCanceled(const IProduct& product) { NotifyPurchaseFinished(PurchaseResult::Cancelled, product); }
  void OnPurchaseFailed(const IProduct& product) { NotifyPurchaseFinished(PurchaseResult::Failed, product); }
  void NotifyPurchaseFinished(PurchaseResult result, const IProduct& product);
  void RecalculateOfferPrices();
  void RecalculateProductPrices();
  // The price of each store id, in order, from the manager's products.
  std::optional<std::vector<PriceInfo>> PricesOf(const std::vector<std::string>& storeIds) const;
  static PriceInfo SetPriceInfo(const IProduct* product, const std::string& storeId);

  engine::Ref<IIAPManager> _inapManager;
  bool _isInited = false;
  bool isPricesLoaded_ = false;
  std::optional<std::vector<PriceInfo>> offerPrices_;
  std::optional<std::vector<PriceInfo>> productPrices_;
  engine::Event<> initFinished_;
  engine::Event<bool> restoreFinished_;
  engine::Event<PurchaseResult, std::string> purchaseProcessCompleted_;
};

}  // namespace online
