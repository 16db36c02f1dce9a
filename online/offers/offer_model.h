#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "core/date_time.h"
#include "core/di/injectable.h"
#include "domain/online/offer_state.h"
#include "engine/event.h"

namespace online {

// The player's queue of special offers over the game state's OffersQueue, LastDiscountId and
// DiscountCancelCount, changed in place (saved by the usual save points, never here). At most one entry shows
// at a time, and nothing starts showing through AddOffer before the starter kit was queued. It knows no offer
// settings: the offer mediator passes every value in. Main thread; no operation logs or throws.
class OfferModel : public core::di::Injectable, public core::di::IDependent {
 public:
  static constexpr const char* kStarterKitStoreId = "com.tolvo.glimmerhold.starterkit";

  // Raised inside StartShowOffer, before the raising operation returns.
  engine::Event<std::string> StartShowNewOffer;
  engine::Event<> OnDeleteDiscountOffer;

  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;

  void OnInjected() override;
  void OnDispose() override;

  void AddOffer(const std::string& storeId, std::int32_t priority, float reactiveDuartion);
  void TryStartOfferShow(const core::DateTime& now);
  // The entry that would show next: none while one shows, else the first waiting one by ascending priority
  // (queue order among equals) whose id is not `stopOfferStoreId`.
  OfferState* SearchNextOffer(const std::string& stopOfferStoreId) const;
  void StartShowOffer(OfferState& offer, const core::DateTime& now);
  void SetCoolDownOffer(const std::string& storeId);
  // Ends the cooldown of the first Cooldown entry of the queue, whichever offer the caller's settings are.
  void StopActiveOffer(const std::string& nextDiscountId, std::int32_t offerDiscountCancelCount, bool showUntilBuy);
  // The same steps for the entry of that store id only, and only while it is in Cooldown; otherwise nothing,
  // not even the discount chain. A timer that ends one offer's cooldown never ends another's.
  void StopCooldownOf(const std::string& storeId, const std::string& nextDiscountId,
                      std::int32_t offerDiscountCancelCount, bool showUntilBuy);
  void SetOfferBought(const std::string& storeId);
  void DeleteNonActiveOffer(const std::string& storeId);
  void UpdateDiscountPack(const std::string& storeId) { SetDiscountPackParameters(storeId); }
  void SetDiscountPackParameters(const std::string& storeId);
  // With a limit of N the chain moves on at the (N+1)-th lapse.
  void UpdateDiscountRate(const std::string& storeId, std::int32_t offerCountCancel);
  static bool CheckReactivate(const core::DateTime& timeNow, const core::DateTime& start, float duration);
  bool IsOfferSystemStart() const;
  std::string GetLastDiscountId() const;
  core::DateTime GetOfferPurchaseTime(const std::string& storeId) const;
  core::DateTime GetDateStartByStoreId(const std::string& storeId) const;
  core::DateTime GetShowingOfferStartTime() const;
  std::string GetShowingOfferStoreId() const;
  std::vector<std::string> GetCooldownStoreId() const;
  void ClearOfferQuery();

  // The entry of that store id, or none.
  OfferState* Find(const std::string& storeId) const;
  const app::GameState::List<OfferState>& Queue() const;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnStateReplaced();
  core::DateTime Now() const;
  app::GameState* State() const;
  OfferState* ShowingOffer() const;
  void EndCooldown(OfferState& entry, const std::string& nextDiscountId, std::int32_t offerDiscountCancelCount,
                   bool showUntilBuy, const core::DateTime& now);

  app::GameState::List<OfferState>* _offerQueue = nullptr;
};

}  // namespace online
