#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/store/store.h"
#include "online/purchases/product_info.h"
#include "online/purchases/product_wrapper.h"

namespace online {

// A misuse of the purchase layer: a purchase or restore it cannot start now.
class IAPException : public std::runtime_error {
 public:
  IAPException() : std::runtime_error("IAP error") {}
  explicit IAPException(const std::string& message) : std::runtime_error(message) {}
  IAPException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), inner_(std::move(inner)) {}
  const std::exception_ptr& Inner() const { return inner_; }

 private:
  std::exception_ptr inner_;
};

// One running restore: it finishes with the store's answer.
class PurchaseRestorer {
 public:
  engine::Event<bool> RestoreFinsihed;

  void OnTransactionsRestored(bool success);

 private:
  void FireRestoreFinishedIfNeeded();

  bool _success = true;
};

class IIAPManager {
 public:
  virtual ~IIAPManager() = default;
  virtual engine::Event<>& InitSucceeded() = 0;
  virtual engine::Event<>& InitFailed() = 0;
  virtual engine::Event<const IProduct&>& PurchaseSucceeded() = 0;
  virtual engine::Event<const IProduct&>& PurchaseFailed() = 0;
  virtual engine::Event<const IProduct&>& PurchaseCanceled() = 0;
  virtual engine::Event<>& RestoreSucceeded() = 0;
  virtual engine::Event<>& RestoreFailed() = 0;
  virtual bool Inited() const = 0;
  virtual bool PurchaseInProgress() const = 0;
  virtual bool RestoreInProgress() const = 0;
  // Starts the store's initialisation; the answer comes later as InitSucceeded or InitFailed.
  virtual void Init(const std::vector<ProductInfo>& products) = 0;
  // In definition order.
  virtual std::vector<std::shared_ptr<const IProduct>> GetProducts() const = 0;
  // Throws IAPException when the purchase cannot start; the result comes later as PurchaseSucceeded,
  // PurchaseFailed or PurchaseCanceled.
  virtual void LaunchPurchase(const IProduct& product) = 0;
  // Throws IAPException when the restore cannot start; the result comes later as RestoreSucceeded or
  // RestoreFailed.
  virtual void RestorePurchases() = 0;
};

// The thin layer over the platform store: one wrapper per product, one purchase at a time. A completed
// purchase is granted by raising PurchaseSucceeded and only then confirmed to the store, so one that no
// subscriber took stays pending at the store and comes again. A component of the template that the
// purchase facade instantiates once; it lives for the whole process.
class IAPManager : public engine::Behaviour, public IIAPManager, public engine::IStoreListener {
 public:
  static constexpr const char* FirstRestore = "first_restore";

  engine::Event<>& InitSucceeded() override { return initSucceeded_; }
  engine::Event<>& InitFailed() override { return initFailed_; }
  engine::Event<const IProduct&>& PurchaseSucceeded() override { return purchaseSucceeded_; }
  engine::Event<const IProduct&>& PurchaseFailed() override { return purchaseFailed_; }
  engine::Event<const IProduct&>& PurchaseCanceled() override { return purchaseCanceled_; }
  engine::Event<>& RestoreSucceeded() override { return restoreSucceeded_; }
  engine::Event<>& RestoreFailed() override { return restoreFailed_; }

  bool Inited() const override { return inited_; }
  bool PurchaseInProgress() const override { return purchaseInProgress_; }
  bool RestoreInProgress() const override { return _restorer != nullptr; }

  void Init(const std::vector<ProductInfo>& products) override;
  std::vector<std::shared_ptr<const IProduct>> GetProducts() const override;
  std::shared_ptr<ProductWrapper> GetProductWrapperById(const std::string& id) const;
  void LaunchPurchase(const IProduct& product) override;
  void RestorePurchases() override;

  // The store's callbacks.
  void OnInitialized(engine::IStoreController& controller, engine::IStoreExtensions& extensions) override;
  void OnInitializeFailed(engine::StoreInitFailure reason) override;
  engine::PurchaseProcessingResult ProcessPurchase(const engine::StoreProduct& product) override;
  void OnPurchaseFailed(const engine::StoreProduct& product, engine::StorePurchaseFailure reason) override;
  void OnDeferred(const engine::StoreProduct& product);
  void OnTransactionsRestored(bool success);

 protected:
  void OnDestroy() override;

 private:
  // Unsubscribes from the running restore and forgets it.
  void DropRestorer();

  engine::IStoreController* _storeController = nullptr;
  // The store's restore and deferred-purchase extension, received with the controller.
  engine::IStoreExtensions* _storeExtensions = nullptr;
  std::shared_ptr<PurchaseRestorer> _restorer;
  std::vector<std::shared_ptr<ProductWrapper>> _products;

  engine::Event<> initSucceeded_;
  engine::Event<> initFailed_;
  engine::Event<const IProduct&> purchaseSucceeded_;
  engine::Event<const IProduct&> purchaseFailed_;
  engine::Event<const IProduct&> purchaseCanceled_;
  engine::Event<> restoreSucceeded_;
  engine::Event<> restoreFailed_;
  bool inited_ = false;
  bool purchaseInProgress_ = false;
};

}  // namespace online
