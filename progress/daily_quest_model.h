#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/definitions/daily_quest_db.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/state/daily_quest_reward_box.h"
#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "core/date_time.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "core/ordered_map.h"
#include "domain/progress/daily_quest.h"
#include "engine/event.h"
#include "online/purchases/in_app_purchases.h"
#include "progress/i_reward_popup.h"
#include "ui/hud/neighbour.h"

namespace progress {

// The day's quests over the game state's DailyQuests, RewardBox and DailyQuestHasNewData: the list as it is,
// ready-made quests added to it, claiming a finished quest (its items, its coins) and the two chests (coins
// once every quest of the day was claimed, crystals once per day). The reward popup may not be built yet:
// the rewards are then logged and granted all the same.
//
// Not built yet, left to the later quests work: the four generators and their switches, the daily refresh
// with its timer (it also resets the chests and moves the calendar), and counting new cards, bought wares
// and watched advertisements into the quests. Until then the list changes only through AddDailyQuest and
// claims, and the model is not bound to IDailyQuestModel (the cheat panel's switches and refresh).
// Container singleton; main thread only.
class DailyQuestModel : public core::di::Injectable {
 public:
  using QuestList = app::GameState::List<DailyQuest>;

  std::shared_ptr<app::DailyQuestDB> DailyQuestDB;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  // Read only for the hard chest's amount.
  std::shared_ptr<online::IInAppPurchases> InAppPurchases;
  // For the reward popup, which may not be built yet.
  std::shared_ptr<core::di::Container> Container;

  // Quests, counts or the chests changed.
  engine::Event<> OnDataChange;
  // The new-data flag has just been cleared.
  engine::Event<> OnDataRead;
  // (amount): soft currency paid for a claimed quest.
  engine::Event<std::int32_t> DailyQuestCurrencySoftGain;

  // The next daily refresh: today's UTC date of the game clock at the design data's Hour:Minute:00, a day
  // later when that is not after now; always strictly after now.
  core::DateTime UpdateTime();
  // The game state's list itself, in order of addition.
  QuestList& GetDailyQuests();
  // Appends the quest, flags new data and says so; a null quest is refused with an error.
  void AddDailyQuest(std::shared_ptr<DailyQuest> dailyQuest);
  // The counted quantities reach the first target's (a quest without targets always can).
  bool DailyQuestCanBePassed(const DailyQuest& dailyQuest) const;
  // Claims a quest that can be passed: one more completed, out of the list, its items into the inventory in
  // order, its coins paid and shown; then OnDataChange. Anything else does nothing.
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

  ui::Neighbour<IRewardPopup> _rewardMediator{"RewardMediator", "rewards are logged only", "Phone"};
};

}  // namespace progress
