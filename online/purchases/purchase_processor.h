#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "collecting/charge_tools_model.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "domain/attic/i_attic_mediator.h"
#include "domain/app/currency.h"
#include "engine/event.h"
#include "online/purchases/bank_model.h"
#include "online/offers/offer_model.h"
#include "online/purchases/in_app_purchases.h"
#include "progress/i_reward_popup.h"

namespace online {

// Grants what a completed store purchase buys: it starts the purchase facade at application start and
// listens to every purchase that ended. A currency pack pays its currency (with the first-purchase extra)
// and stores its purchase date; an offer is marked bought in the queue and gives its bonuses. Either way the
// game is saved before the store is told that the purchase was granted.
class PurchaseProcessor : public core::di::Injectable {
 public:
  // (currency, amount), once per amount of currency a purchase grants.
  engine::Event<app::CurrencyType, std::int32_t> CurrencyPurchased;
  // The store id, after a pack was granted.
  engine::Event<std::string> ProductPurchased;
  // The store id, after an offer was granted.
  engine::Event<std::string> OfferPurchased;
  // Once, at the end of Init, when the processor listens to the completions: later listeners of the
  // completion come after it.
  engine::Event<> Started;

  std::shared_ptr<IInAppPurchases> InAppPurchases;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<online::BankModel> BankModel;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<core::di::Container> Container;
  // The grant's collaborators, found in the container at the first grant unless set. Without the popup the
  // grant is logged.
  std::shared_ptr<progress::IRewardPopup> RewardMediator;
  std::shared_ptr<online::OfferModel> OfferModel;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<attic::IAtticMediator> AtticMediator;
  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;

  // Starts the purchase facade, then listens to its PurchaseProcessCompleted. Called once, first of the
  // application's start.
  void Init();
  bool IsStarted() const { return started_; }

  void OnPurchaseProcessCompleted(PurchaseResult result, std::string storeId);

  // What a discount offer gives: the currency of its bank pack, never the pack's first-purchase extra.
  std::vector<ReceivedItem> GetBankBonusList(const std::string& bankPackStoreId) const;
  // Gives every bonus by its type, then shows them all in one reward popup (also when there is none).
  void AddItems(const std::vector<ReceivedItem>& items);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void ProcessProductPurchase(const ProductSetting& pack);
  void ProcessEventOfferPurchase(const EventOffer& offer);
  void ProcessDiscountOfferPurchase(const DiscountOffer& offer);
  void GainPurchasedCurrency(std::int32_t amount, app::CurrencyType currency);
  void FindGrantCollaborators();

  bool started_ = false;
};

}  // namespace online
