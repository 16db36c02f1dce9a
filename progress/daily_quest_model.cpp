#include "progress/daily_quest_model.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "app/time/injected.h"
#include "engine/log.h"
#include "progress/show_reward.h"

namespace progress {
namespace {

std::int64_t PoolQuantity(const DailyQuest& quest) {
  std::int64_t sum = 0;
  for (const auto& entry : quest.AddedItemsPool)
    if (entry) sum += entry->Quantity;
  return sum;
}

std::int32_t ClampedAmount(std::int64_t amount) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(amount, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void DailyQuestModel::DeclareDependencies(core::di::DependencySink& d) {
  d("DailyQuestDB", DailyQuestDB);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("SaveController", SaveController);
  d("CurrencyModel", CurrencyModel);
  d("PlayerItemsModel", PlayerItemsModel);
  d("InAppPurchases", InAppPurchases);
  d("Container", Container);
  Injectable::DeclareDependencies(d);
}

app::GameState& DailyQuestModel::State() {
  app::GameState* state = app::Injected(SaveController, "DailyQuestModel", "SaveController").GetGameState();
  if (!state) throw std::logic_error("[DailyQuestModel] No game state is loaded");
  return *state;
}

core::DateTime DailyQuestModel::UpdateTime() {
  const core::DateTime now = app::Injected(CurrentTimeProvider, "DailyQuestModel", "CurrentTimeProvider").CurrentTimeUtc();
  const app::DailyQuestDB& db = app::Injected(DailyQuestDB, "DailyQuestModel", "DailyQuestDB");
  core::DateTime next = core::DateTime(now.Date().Ticks(), core::DateTimeKind::Utc).AddHours(db.Hour).AddMinutes(db.Minute);
  if (next <= now) next = next.AddDays(1);
  return next;
}

DailyQuestModel::QuestList& DailyQuestModel::GetDailyQuests() { return State().DailyQuests; }

void DailyQuestModel::AddDailyQuest(std::shared_ptr<DailyQuest> dailyQuest) {
  if (!dailyQuest) {
    engine::Log::Error("[DailyQuestModel] No daily quest to add");
    return;
  }
  GetDailyQuests().push_back(std::move(dailyQuest));
  HasNewData(true);
  OnDataChange.Raise();
}

bool DailyQuestModel::DailyQuestCanBePassed(const DailyQuest& dailyQuest) const {
  const auto& targets = dailyQuest.Targets;
  const std::int32_t goal = !targets.empty() && targets.front() ? targets.front()->Quantity : 0;
  return PoolQuantity(dailyQuest) >= goal;
}

void DailyQuestModel::PassDailyQuest(const std::shared_ptr<DailyQuest>& dailyQuest) {
  if (!dailyQuest || !DailyQuestCanBePassed(*dailyQuest)) return;
  Box().CompletedQuests += 1;
  QuestList& quests = GetDailyQuests();
  if (auto it = std::find(quests.begin(), quests.end(), dailyQuest); it != quests.end()) {
    quests.erase(it);
  } else {
    engine::Log::Error("Quest " + dailyQuest->Name + " is not exists in list");
  }
  app::ILimitedItemCollection& inventory =
      app::Injected(PlayerItemsModel, "DailyQuestModel", "PlayerItemsModel").Inventory();
  for (const auto& reward : dailyQuest->Rewards)
    if (reward) inventory.Add(reward->Id.Name, reward->Quantity);
  if (dailyQuest->Soft > 0) {
    app::Injected(CurrencyModel, "DailyQuestModel", "CurrencyModel").GainCurrency(dailyQuest->Soft, app::CurrencyType::Soft);
    DailyQuestCurrencySoftGain.Raise(dailyQuest->Soft);
    ShowReward({{"Soft", dailyQuest->Soft}});
  }
  OnDataChange.Raise();
}

bool DailyQuestModel::CanGetReward() {
  const app::DailyQuestRewardBox& box = Box();
  return box.CompletedQuests == box.NeedCompletedQuestsToOpen && box.NeedCompletedQuestsToOpen != 0;
}

void DailyQuestModel::GetReward() {
  if (!CanGetReward()) return;
  app::DailyQuestRewardBox& box = Box();
  const std::int32_t perQuest = app::Injected(DailyQuestDB, "DailyQuestModel", "DailyQuestDB").SoftByDailyQuests;
  const std::int32_t amount = ClampedAmount(std::int64_t{perQuest} * box.NeedCompletedQuestsToOpen);
  app::Injected(CurrencyModel, "DailyQuestModel", "CurrencyModel").GainCurrency(amount, app::CurrencyType::Soft);
  ShowReward({{"Soft", amount}});
  box.NeedCompletedQuestsToOpen = 0;
  box.CompletedQuests = 0;
  if (!box.CompletedHistory.empty()) box.CompletedHistory.back() = true;
  box.SoftState = app::DailyQuestRewardSoftBoxState::Done;
  OnDataChange.Raise();
}

bool DailyQuestModel::CanGetHardReward() { return Box().HardState == app::DailyQuestRewardHardBoxState::Closed; }

void DailyQuestModel::GetHardReward() {
  if (!CanGetHardReward()) return;
  const std::int32_t amount =
      app::Injected(InAppPurchases, "DailyQuestModel", "InAppPurchases").DailyHardRewardAmount();
  app::Injected(CurrencyModel, "DailyQuestModel", "CurrencyModel").GainCurrency(amount, app::CurrencyType::Hard);
  ShowReward({{"Hard", amount}});
  Box().HardState = app::DailyQuestRewardHardBoxState::Opened;
  OnDataChange.Raise();
}

app::DailyQuestRewardBox DailyQuestModel::RewardBoxData() { return Box(); }

bool DailyQuestModel::HasNewData() { return CanGetHardReward() || CanGetReward() || State().DailyQuestHasNewData; }

void DailyQuestModel::HasNewData(bool value) {
  State().DailyQuestHasNewData = value;
  if (!value) OnDataRead.Raise();
}

void DailyQuestModel::ShowReward(const core::OrderedMap<std::string, std::int32_t>& rewards) {
  progress::ShowReward(_rewardMediator.Get(Container.get()), rewards);
}

}  // namespace progress
