#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/items/item_db.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "app/time/current_time_provider.h"
#include "app/time/runtime_timer.h"
#include "attic/attic_model.h"
#include "core/date_time.h"
#include "core/di/injectable.h"
#include "domain/app/currency.h"
#include "engine/event.h"
#include "engine/object.h"
#include "online/i_offer_mediator.h"
#include "online/offers/offer_model.h"
#include "online/offers/offer_view.h"
#include "online/purchases/in_app_purchases.h"
#include "ui/alerts/allert_helper.h"
#include "ui/gui_panel.h"
#include "ui/i_hud_mediator.h"
#include "ui/loader_mediator.h"

namespace online {

// The special offers (Offer): it decides when each kind enters the offer queue, ends shows and cooldowns on
// the game clock, fills the offer window, tells the HUD which offer counts down and buys the shown offer at
// the store. The purchase processor has granted a bought offer before this mediator hears the completion.
// Every offer has at most one show timer and one cooldown timer. Container singleton; main thread only.
class OfferMediator : public core::di::Injectable, public ui::IGuiPanel, public IOfferMediator {
 public:
  std::shared_ptr<IInAppPurchases> InAppPurchases;
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<online::OfferModel> OfferModel;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<attic::AtticModel> AtticModel;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<app::IRuntimeTimer> RuntimeTimer;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<ui::AllertHelper> AllertHelper;
  std::shared_ptr<ui::LoaderMediator> Loader;
  std::shared_ptr<ui::IHudMediator> HudMediator;

  OfferMediator() = default;
  OfferMediator(const OfferMediator&) = delete;
  OfferMediator& operator=(const OfferMediator&) = delete;
  ~OfferMediator() override;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::Offer; }
  void Initialize(engine::Transform& uiRoot) override;
  void Show() override;
  void Hide() override;

  engine::Event<std::string, std::string, core::DateTime, core::DateTime>& StartShowOfferHUD() override {
    return startShowOfferHud_;
  }
  engine::Event<>& OnStopActiveOffer() override { return onStopActiveOffer_; }
  void StartAllOffers() override;
  void SetForceShowStartOffer(bool value) override { _forceShowStartOffer = value; }
  void ForceInit() { SetForceShowStartOffer(true); }
  void StartOfferRuntime() { StartShowingTimer(); }

  void StartKitOffer(bool cheat);
  void StartDecorOffer(bool cheat);
  void StartCalendarOffer(bool cheat);
  void StartDiscountOffer(app::CurrencyType currencyType, bool cheat);

  void InitOfferPrices(const std::optional<std::vector<PriceInfo>>& prices);
  // (rounded rate, the pack's price text); (0, "") without a usable pack price.
  std::pair<float, std::string> CalculateDiscountRate(const std::string& bankPackStoreId, float offerPrice) const;
  // Seconds left of the show (or, with `isCooldown`, of the cooldown) of the offer started at `start`.
  float CalculateDuration(const std::string& storeId, core::DateTime start, bool isCooldown) const;
  void BuyCurrentOffer(std::string storeId);
  void OnPurchaseProcessCompleted(PurchaseResult result, std::string storeId);

  OfferView* View() const { return _instancedView.Get(); }
  bool IsPurchaseInProgress() const { return _purchaseInProgress; }
  // "0.00" whatever the process locale.
  static std::string PriceText(float price);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnCollectionChanged() { StartKitOffer(false); }
  void OnAtticLevelChanged() { StartDecorOffer(false); }
  void OnSpendCurrency(app::CurrencyType type, std::int32_t) { StartDiscountOffer(type, false); }
  void OnDeleteDiscountOffer() { StartDiscountOffer(app::CurrencyType::Hard, false); }
  // Once, at Initialize.
  void Listen();

  void ActivateOffer(std::string storeId);
  void StartShowingTimer();
  void StopShowOffer(const std::string& storeId);
  void StartCoolDownTimer();
  void StopCooldownOffer(const std::string& storeId);
  // Arms the offer's own timer of that kind; a time already run out fires at the next timer update.
  void Arm(std::map<std::string, app::TimerCallback>& timers, const std::string& storeId, float seconds,
           void (OfferMediator::*action)(const std::string&));

  void InitOffer(const std::string& storeId, bool forced);
  void InitOfferView(const std::string& storeId, const std::string& iconName, const std::string& description,
                     float rate, float price, const std::string& currency, const std::vector<ReceivedItem>& bonuses,
                     std::string fullPrice);
  void EndPurchaseWait();
  void ShowPurchaseFailure();
  void QueueEventOffer(const EventOffer& offer) const;
  // The first event offer of that type by descending priority (settings order among equals).
  const EventOffer* TopEventOffer(EventOfferType type) const;
  const EventOffer* FindEventOffer(const std::string& storeId) const;
  const DiscountOffer* FindDiscountOffer(const std::string& storeId) const;
  bool IsAtticLevelTwo() const;
  core::DateTime Now() const;
  static bool IsReachable();

  engine::Ref<OfferView> _instancedView;
  std::vector<EventOffer> _eventOffer;
  std::vector<DiscountOffer> _discountOffer;
  std::optional<std::vector<PriceInfo>> _prices;
  bool _purchaseInProgress = false;
  const std::string _startOfferId = online::OfferModel::kStarterKitStoreId;
  bool _forceShowStartOffer = false;
  bool _listening = false;
  // The currency-panel pushes of the shows not yet hidden.
  int _currencyPanelPushes = 0;
  std::map<std::string, app::TimerCallback> _showTimers;
  std::map<std::string, app::TimerCallback> _cooldownTimers;
  engine::Event<std::string, std::string, core::DateTime, core::DateTime> startShowOfferHud_;
  engine::Event<> onStopActiveOffer_;
};

}  // namespace online
