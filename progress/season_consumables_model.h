#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "core/di/injectable.h"
#include "domain/shops/i_trade_model.h"
#include "engine/object.h"
#include "engine/reactive/subscription.h"
#include "progress/i_season_consumables_model.h"
#include "progress/i_seasons_manager.h"
#include "progress/season_consumables_db.h"

namespace progress {

// The season consumables the player holds: which kinds, bought with which currency, until when. Each held
// kind has a one-shot timer on the game clock that removes it at expiry; a season reply that finds the
// season closed clears them all. The held map is the game state's own "SeasonConsumablesState", changed in
// place. Main thread only.
//
// Engine timers do not run while the game is in the background, so on every resume the held kinds are
// re-armed from the game clock and those whose expiry passed meanwhile are removed (OnApplicationResumed).
class SeasonConsumablesModel : public core::di::Injectable,
                               public core::di::IDependent,
                               public ISeasonConsumablesModel {
 public:
  using HeldMap = app::GameState::Map<SeasonConsumableType, std::shared_ptr<SeasonConsumableState>>;

  engine::Ref<app::ISaveController> SaveController;
  std::shared_ptr<progress::SeasonConsumablesDb> SeasonConsumablesDb;
  std::shared_ptr<shops::ITradeModel> TradeModel;
  std::shared_ptr<ISeasonsManager> SeasonsManager;
  std::shared_ptr<app::ICurrentTimeProvider> TimeProvider;

  ~SeasonConsumablesModel() override;

  void OnInjected() override;
  // Ends the timers and the subscriptions to the trade and the season.
  void Dispose();
  void OnDispose() override;

  bool HasConsumable(SeasonConsumableType type) const override;
  const SeasonConsumable* GetSeasonConsumableByType(SeasonConsumableType type) const override;
  std::int32_t GetConsumableIntChance(SeasonConsumableType type) const override;
  std::optional<std::int32_t> GetConsumableParameter(SeasonConsumableType type) const override;
  std::optional<core::DateTime> GetExpireTime(SeasonConsumableType type) const override;
  std::optional<app::CurrencyType> GetConsumableCurrency(SeasonConsumableType type) const override;
  const SeasonConsumable* IsSeasonConsumable(std::string_view id) const override;
  engine::Event<>& ConsumableChanged() override { return consumableChanged_; }

  void OnItemBought(std::string itemId, std::int32_t quantity, std::int32_t totalPrice,
                    app::CurrencyType currency);
  void SynchronizeData();
  // Re-arms the held kinds from the game clock after time in the background.
  void OnApplicationResumed();
  // The earlier of the two, compared in UTC; equal values give the second.
  static core::DateTime MinDate(core::DateTime d1, core::DateTime d2);
  // Whether a timer is armed for the kind.
  bool IsTimed(SeasonConsumableType type) const;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  HeldMap* Held() const;
  core::DateTime Now() const;
  core::DateTime GetExpireTime(const SeasonConsumable& item, app::CurrencyType currency) const;
  void CheckConsumablesState();
  void InitTimers();
  // False when the expiry has passed: the caller removes the kind.
  bool AddTimer(core::DateTime expireTime, SeasonConsumableType type);
  void CallTimer(SeasonConsumableType type);
  void KillTimer(SeasonConsumableType type);
  void KillAllTimers();
  void RemoveConsumable(SeasonConsumableType type);
  void Unsubscribe();

  std::map<SeasonConsumableType, engine::Subscription> seasonConsumableTimers_;
  engine::Event<> consumableChanged_;
  // Weak: at the container's end either may go first.
  std::weak_ptr<shops::ITradeModel> listenedTrade_;
  std::weak_ptr<ISeasonsManager> listenedSeasons_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace progress
