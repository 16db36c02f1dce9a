#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/definitions/daily_quest_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/items/items_database.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/models/player_model.h"
#include "app/state/daily_quest_reward_box.h"
#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "app/time/runtime_timer.h"
#include "core/date_time.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "core/ordered_map.h"
#include "domain/progress/daily_quest.h"
#include "domain/shops/i_trade_model.h"
#include "domain/ui/i_allert_helper.h"
#include "engine/event.h"
#include "online/purchases/in_app_purchases.h"
#include "progress/i_daily_quest_model.h"
#include "progress/i_reward_popup.h"
#include "ui/hud/neighbour.h"

namespace progress {

// The day's quests over the game state's DailyQuests, RewardBox, DailyQuestGeneratorActivate,
// LastDailyQuestUpdate and DailyQuestHasNewData: the list as it is, ready-made quests added to it, claiming a
// finished quest (its items, its coins) and the two chests (coins once every quest of the day was claimed,
// crystals once per day). The reward popup may not be built yet: the rewards are then logged and granted all
// the same.
//
// Four generators (photo, plants, purchases, advertisements) each keep one quest of their activity in the
// list. While one is on, the daily refresh runs on the runtime timer at the design hour: it replaces the
// generators' quests in progress, resets both chests and moves the three-day calendar. New cards count
// through the inventory's OnAddElement, wares through the trade model's ItemBought, and advertisements
// through OnFinishedAds, which only sets a flag that a 0.3 s timer counts on the main thread.
// Container singleton; main thread only, but for OnFinishedAds.
class DailyQuestModel : public core::di::Injectable, public core::di::IDependent, public IDailyQuestModel {
 public:
  using QuestList = app::GameState::List<DailyQuest>;

  // The generator index of each activity that has one, in the order the generators run.
  static constexpr std::array<DailyActivity, 4> kGeneratorActivities{
      DailyActivity::PhotoFamiliar, DailyActivity::CutThePlant, DailyActivity::BuyItem, DailyActivity::WatchAds};
  // How often the advertisement counter looks at the flag, in seconds.
  static constexpr float kAdsCounterPeriod = 0.3f;

  DailyQuestModel();

  std::shared_ptr<app::IRuntimeTimer> Timer;

  std::shared_ptr<app::DailyQuestDB> DailyQuestDB;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<app::ItemsDatabase> ItemsDatabase;
  std::shared_ptr<app::PlayerModel> PlayerModel;
  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<shops::ITradeModel> TradeModel;
  // Read only for the hard chest's amount.
  std::shared_ptr<online::IInAppPurchases> InAppPurchases;
  // For the reward popup, which may not be built yet.
  std::shared_ptr<core::di::Container> Container;

  // Quests, counts or the chests changed.
  engine::Event<> OnDataChange;
  // The new-data flag has just been cleared.
  engine::Event<> OnDataRead;
  // The generator switches were set.
  engine::Event<> OnChangingActivatingState;
  // (amount): soft currency paid for a claimed quest.
  engine::Event<std::int32_t> DailyQuestCurrencySoftGain;

  // Normalises the saved daily data, listens to new cards and bought wares, starts the daily cycle when a
  // generator is on, and starts the advertisement counter.
  void OnInjected() override;
  // Stops listening and both timers.
  void OnDispose() override;

  // The game state's switches themselves (index 0 photo, 1 plants, 2 purchases, 3 advertisements).
  std::vector<bool>& GeneratorIsActive();
  // Stores new switches: the first one on starts the daily cycle, the last one off stops it, and each
  // generator just switched on without a quest gets one. Switching off keeps the quest.
  void GeneratorIsActive(const std::array<bool, 4>& active) override;
  bool IsDailyQuestsActive();
  // Refreshes now when a day or more has passed since the last refresh, else arms the timer for the next.
  void ActivateGenerator();
  void DEBUG_UpdateDailyQuests() override;
  // One advertisement was watched to the end. Safe from any thread; signals between two counter runs count
  // once.
  void OnFinishedAds();

  // The next daily refresh: today's UTC date of the game clock at the design data's Hour:Minute:00, a day
  // later when that is not after now; always strictly after now.
  core::DateTime UpdateTime();
  // The game state's list itself, in order of addition.
  QuestList& GetDailyQuests();
  // Appends the quest, flags new data and says so; a null quest is refused with an error.
  void AddDailyQuest(std::shared_ptr<DailyQuest> dailyQuest) override;
  // The counted quantities reach the first target's. A quest without a target never can (reported once).
  bool DailyQuestCanBePassed(const DailyQuest& dailyQuest) const;
  // Claims a quest of the list that can be passed and whose new reward items fit into the inventory: one
  // more completed, out of the list, its items into the inventory in order, its coins paid and shown; then
  // OnDataChange. A quest not in the list is reported and pays nothing; rewards that do not fit raise the
  // room alert and change nothing.
  void PassDailyQuest(const std::shared_ptr<DailyQuest>& dailyQuest);
  // Every quest of the day was claimed (exactly as many as the chest needs, and it needs some).
  bool CanGetReward();
  // The soft chest: coins per quest of the day, then both counts 0, today marked done in the history.
  void GetReward();
  // The hard chest is still closed in this daily cycle.
  bool CanGetHardReward();
  void GetHardReward();
  // A copy of the chest's counts, states and history.
  app::DailyQuestRewardBox RewardBoxData();
  // Some chest can be opened, or something new was flagged.
  bool HasNewData();
  // Stores the flag; false also raises OnDataRead.
  void HasNewData(bool value);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  app::GameState& State();
  app::DailyQuestRewardBox& Box() { return State().RewardBox; }
  void ShowReward(const core::OrderedMap<std::string, std::int32_t>& rewards);
  void AssertMainThread() const;
  void NormaliseSavedData();
  void Listen(bool subscribe);

  // The next refresh moment after `now` (UpdateTime for the clock's now).
  core::DateTime NextRefreshAfter(core::DateTime now);
  // Arms the refresh for the next refresh moment after `now`, never before it.
  void ArmRefresh(core::DateTime now);
  void UpdateQuests();
  void UpdateQuest(DailyActivity activity);
  std::shared_ptr<DailyQuest> MakeQuest(DailyActivity activity);
  bool HasQuestOf(DailyActivity activity);
  bool HasTarget(const DailyQuest& dailyQuest) const;
  bool RewardsFit(const DailyQuest& dailyQuest);
  bool InList(const std::shared_ptr<DailyQuest>& dailyQuest);

  void OnNewCard(std::string itemId, std::int32_t quantity);
  void OnWareBought(std::string itemId, std::int32_t quantity, std::int32_t totalPrice, app::CurrencyType currency);
  // Another game state took the place of this one (the server's): its cycle starts afresh.
  void OnStateReplaced();
  void CountWatchedAds();

  ui::Neighbour<IRewardPopup> _rewardMediator{"RewardMediator", "rewards are logged only", "Phone"};
  ui::Neighbour<ui::IAllertHelper> _allertHelper{"AllertHelper", "the inventory room alert is logged only", "Phone"};
  // Set by OnFinishedAds on any thread; exchanged to false by the counter on the main thread.
  std::atomic<bool> _adsWatched{false};
  std::thread::id _mainThread;
  // The refresh moment the timer was last armed for.
  std::optional<core::DateTime> _armedFor;
  // Quests already reported as having no target.
  mutable std::set<std::weak_ptr<const DailyQuest>, std::owner_less<>> _reportedWithoutTarget;
  bool _listening = false;
  app::ILimitedItemCollection* _inventory = nullptr;
  std::shared_ptr<shops::ITradeModel> _trade;
  std::shared_ptr<app::ISaveController> _save;
};

}  // namespace progress
