/*
 * Keeps the daily quests of the loaded game state: makes them from templates, counts cards,
 * purchases and watched ads towards them, and pays for finished quests and for the box's soft and
 * hard rewards. A timer runs UpdateQuests at a set time of day in UTC; it replaces the quests of
 * the kinds switched on, resets the box and arms the next run. Inventory and trade events feed the
 * quest pools through DailyQuestCounting. Quests, switches, box and last refresh time sit in the
 * saved state, which is normalised before the generator starts.
 */
#include "progress/daily_quest_model.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include "app/items/item.h"
#include "app/time/injected.h"
#include "core/random_utils.h"
#include "engine/delegate.h"
#include "engine/event_wiring.h"
#include "engine/log.h"
#include "progress/daily_quest_counting.h"
#include "progress/show_reward.h"

namespace progress {
namespace {

// Summed in 64 bits because several 32-bit quantities can together pass the 32-bit range. An empty
// pool gives 0.
std::int64_t PoolQuantity(const DailyQuest& quest) {
  std::int64_t sum = 0;
  for (const auto& entry : quest.AddedItemsPool)
    if (entry) sum += entry->Quantity;
  return sum;
}

// Narrows a 64-bit product to a payable amount: a negative one becomes 0, and one too large
// becomes the greatest 32-bit value instead of wrapping.
std::int32_t ClampedAmount(std::int64_t amount) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(amount, 0, std::numeric_limits<std::int32_t>::max()));
}

constexpr std::size_t kGeneratorCount = DailyQuestModel::kGeneratorActivities.size();
constexpr std::size_t kCalendarDays = 3;

// The smallest float delay that is not shorter than the exact one: the timer takes floats, which at a day's
// length are coarser than a few milliseconds, and a refresh armed early would run twice.
float DelayNotBelow(core::TimeSpan span) {
  const double exact = span.TotalSeconds();
  // The cast rounds to the nearest float, which may lie just below the exact value. Near 86400
  // seconds neighbouring floats are about 0.008 seconds apart, so stepping up makes the timer late
  // by less than that.
  float delay = static_cast<float>(exact);
  while (static_cast<double>(delay) < exact) delay = std::nextafter(delay, std::numeric_limits<float>::infinity());
  return delay;
}

// The spot key that follows a generated photo or plant quest's title.
const char* SpotKey(app::UnlockID unlock) {
  switch (unlock) {
    case app::UnlockID::UL_Forest: return "SCRIPTABLE_TEXTDB_TEXT_INFOREST";
    case app::UnlockID::UL_City_ParkGate: return "SCRIPTABLE_TEXTDB_TEXT_INPARK";
    case app::UnlockID::UL_City: return "SCRIPTABLE_TEXTDB_TEXT_INCITY";
    // An area without a key adds nothing to the title, which then stays the bare description.
    default: return "";
  }
}

const char* SpotKey(app::Location location) {
  switch (location) {
    case app::Location::Urban: return "SCRIPTABLE_TEXTDB_TEXT_NEARURBAN";
    case app::Location::OpenField: return "SCRIPTABLE_TEXTDB_TEXT_OPENFIELD";
    case app::Location::Flower: return "SCRIPTABLE_TEXTDB_TEXT_NEARBUSHES";
    case app::Location::Tree: return "SCRIPTABLE_TEXTDB_TEXT_NEARTREES";
    default: return "";
  }
}

// MinCount up to but not including MaxCount; MinCount when the range is empty.
std::int32_t DrawGoal(const DailyQuestTemplate& from) {
  // MinCount 3 with MaxCount 6 gives 3, 4 or 5; equal bounds, or swapped ones, give MinCount
  // without a draw.
  if (from.MaxCount <= from.MinCount) return from.MinCount;
  return core::RandomUtils::Range(from.MinCount, from.MaxCount);
}

template <class T>
void DropNullEntries(std::vector<std::shared_ptr<T>>& list, const std::string& what) {
  // std::remove moves the kept entries forward in their old order, so the part from end onwards is
  // exactly what is counted for the warning and then erased.
  const auto end = std::remove(list.begin(), list.end(), nullptr);
  if (end == list.end()) return;
  engine::Log::Warning("[DailyQuestModel] Dropped " + std::to_string(list.end() - end) + " empty entries of " + what);
  list.erase(end, list.end());
}

}  // namespace

DailyQuestModel::DailyQuestModel() : _mainThread(std::this_thread::get_id()) {}

void DailyQuestModel::AssertMainThread() const { assert(std::this_thread::get_id() == _mainThread); }

void DailyQuestModel::DeclareDependencies(core::di::DependencySink& d) {
  d("DailyQuestDB", DailyQuestDB);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("SaveController", SaveController);
  d("CurrencyModel", CurrencyModel);
  d("PlayerItemsModel", PlayerItemsModel);
  d("Timer", Timer);
  d("ItemsDatabase", ItemsDatabase);
  d("PlayerModel", PlayerModel);
  d("ItemDB", ItemDB);
  d("CollectableGroupsDB", CollectableGroupsDB);
  d("TradeModel", TradeModel);
  d("InAppPurchases", InAppPurchases);
  d("Container", Container);
  Injectable::DeclareDependencies(d);
}

app::GameState& DailyQuestModel::State() {
  app::GameState* state = app::Injected(SaveController, "DailyQuestModel", "SaveController").GetGameState();
  // Throws instead of returning null, so code that may run before a save is loaded, such as
  // OnInjected and CountWatchedAds, tests GetGameState first.
  if (!state) throw std::logic_error("[DailyQuestModel] No game state is loaded");
  return *state;
}

core::DateTime DailyQuestModel::UpdateTime() {
  return NextRefreshAfter(app::Injected(CurrentTimeProvider, "DailyQuestModel", "CurrentTimeProvider").CurrentTimeUtc());
}

core::DateTime DailyQuestModel::NextRefreshAfter(core::DateTime now) {
  const app::DailyQuestDB& db = app::Injected(DailyQuestDB, "DailyQuestModel", "DailyQuestDB");
  // Takes today's date at the configured UTC time and moves it a day on unless it is strictly
  // later than now. With Hour 6 and Minute 0, 05:59 gives today 06:00, while exactly 06:00 gives
  // tomorrow 06:00. The strict comparison keeps a refresh running on the moment from being armed
  // again for that same moment.
  core::DateTime next = core::DateTime(now.Date().Ticks(), core::DateTimeKind::Utc).AddHours(db.Hour).AddMinutes(db.Minute);
  if (next <= now) next = next.AddDays(1);
  return next;
}

DailyQuestModel::QuestList& DailyQuestModel::GetDailyQuests() { return State().DailyQuests; }

void DailyQuestModel::AddDailyQuest(std::shared_ptr<DailyQuest> dailyQuest) {
  AssertMainThread();
  if (!dailyQuest) {
    engine::Log::Error("[DailyQuestModel] No daily quest to add");
    return;
  }
  GetDailyQuests().push_back(std::move(dailyQuest));
  // The flag is set before the event, so listeners that ask HasNewData already see the new quest.
  // During a refresh this event fires once per quest made, before the reward box has been reset.
  HasNewData(true);
  OnDataChange.Raise();
}

bool DailyQuestModel::HasTarget(const DailyQuest& dailyQuest) const {
  if (DailyQuestCounting::FirstTarget(dailyQuest)) return true;
  // Reported once per quest and run; a quest outside the list has no handle to remember it by.
  const auto& quests = const_cast<DailyQuestModel*>(this)->GetDailyQuests();
  const auto it = std::find_if(quests.begin(), quests.end(), [&](const auto& q) { return q.get() == &dailyQuest; });
  // The set insertion reports true only the first time, which limits the log to one line for a
  // listed quest. OnStateReplaced clears the set, so quests of a newly loaded state are reported
  // afresh.
  if (it == quests.end() || _reportedWithoutTarget.insert(std::weak_ptr<const DailyQuest>(*it)).second)
    engine::Log::Error("Daily quest " + dailyQuest.Name + " has no target");
  return false;
}

bool DailyQuestModel::DailyQuestCanBePassed(const DailyQuest& dailyQuest) const {
  if (!HasTarget(dailyQuest)) return false;
  // The whole pool is summed against the first target only; further targets are not looked at.
  // HasTarget has to come first, because FirstTarget is null for a quest without targets.
  return PoolQuantity(dailyQuest) >= DailyQuestCounting::FirstTarget(dailyQuest)->Quantity;
}

bool DailyQuestModel::InList(const std::shared_ptr<DailyQuest>& dailyQuest) {
  const QuestList& quests = GetDailyQuests();
  return std::find(quests.begin(), quests.end(), dailyQuest) != quests.end();
}

// Tells whether all rewards can be stored, counting only ids that would need a new stack. Ids
// already held need none, and an id named twice counts once. With capacity 20 and 19 stacks in
// use, two new ids do not fit, but one new id and one held id do.
bool DailyQuestModel::RewardsFit(const DailyQuest& dailyQuest) {
  const app::ILimitedItemCollection& inventory =
      app::Injected(PlayerItemsModel, "DailyQuestModel", "PlayerItemsModel").Inventory();
  std::unordered_set<std::string> newIds;
  for (const auto& reward : dailyQuest.Rewards)
    if (reward && reward->Quantity > 0 && !inventory.Contains(reward->Id.Name)) newIds.insert(reward->Id.Name);
  // The difference is taken in 64 bits and raised to at least 0, so an inventory already over its
  // capacity still accepts a quest whose rewards need no new stack.
  const std::int64_t freeStacks = std::int64_t{inventory.Capacity()} - inventory.StacksCount();
  return static_cast<std::int64_t>(newIds.size()) <= std::max<std::int64_t>(freeStacks, 0);
}

// Claims a finished quest. Each check that can refuse comes before the first change, so a refused
// claim leaves the list, the box and the inventory as they were and the quest can be claimed
// later, once there is room.
void DailyQuestModel::PassDailyQuest(const std::shared_ptr<DailyQuest>& claimed) {
  AssertMainThread();
  // Held here: the caller's handle may be an element of the list that the claim erases.
  const std::shared_ptr<DailyQuest> dailyQuest = claimed;
  if (!dailyQuest || !DailyQuestCanBePassed(*dailyQuest)) return;
  if (!RewardsFit(*dailyQuest)) {
    static const std::string kNoRoom = "SCRIPTABLE_TEXTDB_TEXT_ALERT_DAILYREWARDNOROOM";
    if (ui::IAllertHelper* alerts = _allertHelper.Get(Container.get()))
      alerts->ShowSimpleAllert(kNoRoom);
    else
      engine::Log::Warning("[DailyQuestModel] " + kNoRoom);
    return;
  }
  QuestList& quests = GetDailyQuests();
  const auto it = std::find(quests.begin(), quests.end(), dailyQuest);
  if (it == quests.end()) {
    // A stale row or a second call: paying again would pay twice.
    engine::Log::Error("Quest " + dailyQuest->Name + " is not exists in list");
    return;
  }
  Box().CompletedQuests += 1;
  // The quest leaves the list before anything is paid, so a handler that runs during the payout
  // and claims it again finds it gone, and OnNewCard no longer counts reward cards towards it.
  quests.erase(it);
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
  // The second test matters after GetReward, which sets both numbers to 0: without it 0 == 0 would
  // offer the reward again. It also keeps a refresh that found no quests from opening the box.
  return box.CompletedQuests == box.NeedCompletedQuestsToOpen && box.NeedCompletedQuestsToOpen != 0;
}

void DailyQuestModel::GetReward() {
  if (!CanGetReward()) return;
  app::DailyQuestRewardBox& box = Box();
  const std::int32_t perQuest = app::Injected(DailyQuestDB, "DailyQuestModel", "DailyQuestDB").SoftByDailyQuests;
  // Both factors are read before the reset below. With 50 per quest and 4 quests needed, 200 is
  // paid.
  const std::int32_t amount = ClampedAmount(std::int64_t{perQuest} * box.NeedCompletedQuestsToOpen);
  app::Injected(CurrencyModel, "DailyQuestModel", "CurrencyModel").GainCurrency(amount, app::CurrencyType::Soft);
  ShowReward({{"Soft", amount}});
  box.NeedCompletedQuestsToOpen = 0;
  box.CompletedQuests = 0;
  // The last history entry stands for the current day; UpdateQuests shifts it back at the next
  // refresh.
  if (!box.CompletedHistory.empty()) box.CompletedHistory.back() = true;
  box.SoftState = app::DailyQuestRewardSoftBoxState::Done;
  OnDataChange.Raise();
}

bool DailyQuestModel::CanGetHardReward() { return Box().HardState == app::DailyQuestRewardHardBoxState::Closed; }

// Can be claimed once per refresh: the state moves from Closed to Opened here, and UpdateQuests
// sets it to Closed again.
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

// Unclaimed box rewards keep this true even after HasNewData(false) has cleared the stored flag.
bool DailyQuestModel::HasNewData() { return CanGetHardReward() || CanGetReward() || State().DailyQuestHasNewData; }

void DailyQuestModel::HasNewData(bool value) {
  State().DailyQuestHasNewData = value;
  if (!value) OnDataRead.Raise();
}

void DailyQuestModel::ShowReward(const core::OrderedMap<std::string, std::int32_t>& rewards) {
  progress::ShowReward(_rewardMediator.Get(Container.get()), rewards);
}

// Starts the model once; a second call returns while it is listening. Saved data is normalised
// before the generator reads it. Without a loaded state the model still subscribes, and
// OnStateReplaced does the remaining setup when a state arrives.
void DailyQuestModel::OnInjected() {
  if (_listening) return;
  const bool loaded = SaveController && SaveController->GetGameState();
  if (loaded) NormaliseSavedData();
  Listen(true);
  if (loaded && IsDailyQuestsActive()) ActivateGenerator();
  // This first call only starts the chain: CountWatchedAds arms its own next run each time.
  CountWatchedAds();
}

void DailyQuestModel::OnDispose() {
  Listen(false);
  if (Timer) {
    // Both timer callbacks are bound to this object, so they have to be cancelled before it goes
    // away.
    Timer->Cancel(app::TimerCallback(engine::MakeDelegate(this, &DailyQuestModel::UpdateQuests)));
    Timer->Cancel(app::TimerCallback(engine::MakeDelegate(this, &DailyQuestModel::CountWatchedAds)));
  }
  _armedFor.reset();
}

void DailyQuestModel::Listen(bool subscribe) {
  if (_listening == subscribe) return;
  _listening = subscribe;
  // The sources are remembered when subscribing so that unsubscribing reaches the same objects,
  // even if the injected fields have changed since. They are let go only after the handlers have
  // been detached.
  if (subscribe) {
    _inventory = PlayerItemsModel ? &PlayerItemsModel->Inventory() : nullptr;
    _trade = TradeModel;
    _save = SaveController;
  }
  const engine::EventWiring wire(subscribe);
  if (_save) wire(_save->StateReplaced(), engine::MakeDelegate(this, &DailyQuestModel::OnStateReplaced));
  if (_inventory) wire(_inventory->OnAddElement(), engine::MakeDelegate(this, &DailyQuestModel::OnNewCard));
  if (_trade) wire(_trade->ItemBought(), engine::MakeDelegate(this, &DailyQuestModel::OnWareBought));
  if (!subscribe) {
    _inventory = nullptr;
    _trade.reset();
    _save.reset();
  }
}

// Moves the model over to another loaded state. The pending refresh was timed for the old state,
// so it is cancelled, and the new state's switches and last refresh time decide whether to refresh
// at once or to arm again.
void DailyQuestModel::OnStateReplaced() {
  AssertMainThread();
  if (!SaveController || !SaveController->GetGameState()) return;
  NormaliseSavedData();
  _reportedWithoutTarget.clear();
  if (Timer) Timer->Cancel(app::TimerCallback(engine::MakeDelegate(this, &DailyQuestModel::UpdateQuests)));
  _armedFor.reset();
  if (IsDailyQuestsActive()) ActivateGenerator();
}

// Brings loaded data into the shape the rest of the model relies on: at least one switch per
// generator, a calendar with at least one day, and no null entries in the quests or their lists.
void DailyQuestModel::NormaliseSavedData() {
  app::GameState& state = State();
  if (state.DailyQuestGeneratorActivate.size() < kGeneratorCount) {
    engine::Log::Warning("[DailyQuestModel] The saved generator switches were " +
                         std::to_string(state.DailyQuestGeneratorActivate.size()) + ": the missing ones are off");
    // Switches already saved keep their values; only the missing ones are added, as off. A longer
    // list is left alone.
    state.DailyQuestGeneratorActivate.resize(kGeneratorCount, false);
  }
  if (state.RewardBox.CompletedHistory.empty()) {
    engine::Log::Warning("[DailyQuestModel] The saved chest calendar was empty: it starts with no day done");
    state.RewardBox.CompletedHistory.assign(kCalendarDays, false);
  }
  // The null quests go first, because the loop below dereferences every quest.
  DropNullEntries(state.DailyQuests, "the daily quests");
  for (const auto& quest : state.DailyQuests) {
    DropNullEntries(quest->AddedItemsPool, "the counted pool of " + quest->Name);
    DropNullEntries(quest->Targets, "the targets of " + quest->Name);
    DropNullEntries(quest->Rewards, "the rewards of " + quest->Name);
  }
}

std::vector<bool>& DailyQuestModel::GeneratorIsActive() { return State().DailyQuestGeneratorActivate; }

// Replaces all switches and acts on the difference. The refresh timer starts when the first
// generator comes on and stops when the last one goes off. Switching a kind off leaves its current
// quest in the list.
void DailyQuestModel::GeneratorIsActive(const std::array<bool, 4>& active) {
  AssertMainThread();
  std::vector<bool>& stored = GeneratorIsActive();
  // A copy, because the next lines overwrite the stored switches that the later comparisons need.
  std::vector<bool> old = stored;
  old.resize(kGeneratorCount, false);
  stored.assign(active.begin(), active.end());
  const bool anyOld = std::find(old.begin(), old.end(), true) != old.end();
  const bool anyNew = std::find(active.begin(), active.end(), true) != active.end();
  if (!anyOld && anyNew) {
    ActivateGenerator();
  } else if (anyOld && !anyNew) {
    app::Injected(Timer, "DailyQuestModel", "Timer")
        .Cancel(app::TimerCallback(engine::MakeDelegate(this, &DailyQuestModel::UpdateQuests)));
    _armedFor.reset();
  }
  // Gives a kind just switched on its quest now instead of at the next refresh. ActivateGenerator
  // may already have run a full refresh and made it, hence the HasQuestOf test, which keeps that
  // quest from being replaced.
  for (std::size_t i = 0; i < kGeneratorCount; ++i)
    if (old[i] != active[i] && active[i] && !HasQuestOf(kGeneratorActivities[i])) UpdateQuest(kGeneratorActivities[i]);
  OnChangingActivatingState.Raise();
}

bool DailyQuestModel::IsDailyQuestsActive() {
  const std::vector<bool>& active = GeneratorIsActive();
  return std::find(active.begin(), active.end(), true) != active.end();
}

// Catches up on a missed refresh or waits for the next one. The stored time is the scheduled
// moment, not the moment of running, so a full day has passed exactly when a refresh is due: with
// 06:00 stored, 05:00 the next day is 23 hours later and only arms the timer, while 07:00 is 25
// hours later and refreshes at once.
void DailyQuestModel::ActivateGenerator() {
  AssertMainThread();
  const core::DateTime now = app::Injected(CurrentTimeProvider, "DailyQuestModel", "CurrentTimeProvider").CurrentTimeUtc();
  if (now - State().LastDailyQuestUpdate >= core::TimeSpan::FromDays(1))
    UpdateQuests();
  else
    ArmRefresh(now);
}

void DailyQuestModel::ArmRefresh(core::DateTime now) {
  const core::DateTime next = NextRefreshAfter(now);
  // The target follows from the moment passed in, but the delay must be measured from the real
  // clock, as UpdateQuests may have moved its moment forward. If the timer fires 2 ms before
  // 06:00, the target is tomorrow 06:00 and the delay is a day plus 2 ms.
  const core::DateTime clockNow =
      app::Injected(CurrentTimeProvider, "DailyQuestModel", "CurrentTimeProvider").CurrentTimeUtc();
  app::Injected(Timer, "DailyQuestModel", "Timer")
      .Invoke(app::TimerCallback(engine::MakeDelegate(this, &DailyQuestModel::UpdateQuests)),
              DelayNotBelow(next - clockNow));
  _armedFor = next;
}

void DailyQuestModel::DEBUG_UpdateDailyQuests() { UpdateQuests(); }

// Performs one refresh: replaces quests, resets the box, shifts the calendar, records the time and
// arms the next run. It is also called directly, by ActivateGenerator and the debug entry, and
// arming again afterwards keeps the schedule going in each case.
void DailyQuestModel::UpdateQuests() {
  AssertMainThread();
  core::DateTime now = app::Injected(CurrentTimeProvider, "DailyQuestModel", "CurrentTimeProvider").CurrentTimeUtc();
  // The timer keeps milliseconds only: a refresh a moment early belongs to the moment it was armed for.
  if (_armedFor && *_armedFor > now && *_armedFor - now < core::TimeSpan::FromSeconds(1)) now = *_armedFor;
  _armedFor.reset();

  // Copied because UpdateQuest raises OnDataChange through AddDailyQuest, and a listener could
  // change the switches during the loop.
  const std::vector<bool> active = GeneratorIsActive();
  for (std::size_t i = 0; i < kGeneratorCount && i < active.size(); ++i)
    if (active[i]) UpdateQuest(kGeneratorActivities[i]);

  const QuestList& quests = GetDailyQuests();
  app::DailyQuestRewardBox& box = Box();
  // Counted after the quests were replaced, over the whole list, so a quest whose generator is now
  // off still belongs to the number needed.
  box.NeedCompletedQuestsToOpen = static_cast<std::int32_t>(quests.size());
  box.CompletedQuests = static_cast<std::int32_t>(
      std::count_if(quests.begin(), quests.end(), [this](const auto& q) { return q && DailyQuestCanBePassed(*q); }));
  box.SoftState = app::DailyQuestRewardSoftBoxState::InProgress;
  box.HardState = app::DailyQuestRewardHardBoxState::Closed;
  std::vector<bool>& history = box.CompletedHistory;
  // Moves the calendar one day back and opens a new day at the end: false, true, true becomes
  // true, true, false. Writing the condition as i + 1 < size avoids the unsigned wrap that size -
  // 1 would give on an empty list.
  for (std::size_t i = 0; i + 1 < history.size(); ++i) history[i] = history[i + 1];
  if (!history.empty()) history.back() = false;
  // Stores the scheduled moment this refresh belongs to. With a refresh time of 06:00, a run at
  // 09:30 stores 06:00 of the same day, so a late run does not push the following ones later.
  State().LastDailyQuestUpdate = NextRefreshAfter(now).AddDays(-1);
  ArmRefresh(now);
  OnDataChange.Raise();
}

bool DailyQuestModel::HasQuestOf(DailyActivity activity) {
  const QuestList& quests = GetDailyQuests();
  return std::any_of(quests.begin(), quests.end(), [&](const auto& q) { return q && q->ActivityType == activity; });
}

// Replaces the first quest of the kind, dropping its progress, unless its state is Done, in which
// case it stays. The old quest is erased before the new one is made, so without a template for the
// kind the list ends up with none.
void DailyQuestModel::UpdateQuest(DailyActivity activity) {
  QuestList& quests = GetDailyQuests();
  const auto it =
      std::find_if(quests.begin(), quests.end(), [&](const auto& q) { return q && q->ActivityType == activity; });
  if (it != quests.end()) {
    if ((*it)->State == DailyQuest::DailyQuestState::Done) return;
    quests.erase(it);
  }
  if (std::shared_ptr<DailyQuest> made = MakeQuest(activity)) AddDailyQuest(std::move(made));
}

// Builds a quest from the template of its kind, or returns null when there is no template or the
// kind is not handled below. The caller adds it to the list.
std::shared_ptr<DailyQuest> DailyQuestModel::MakeQuest(DailyActivity activity) {
  const DailyQuestTemplate* from =
      app::Injected(DailyQuestDB, "DailyQuestModel", "DailyQuestDB").GetTemplateByActivity(activity);
  if (!from) return nullptr;
  auto quest = std::make_shared<DailyQuest>();
  quest->ActivityType = activity;
  // Rewards are copied one by one, so the quest and the shared template do not hold the same
  // records.
  for (const auto& reward : from->Rewards)
    if (reward) quest->Rewards.push_back(std::make_shared<CollectibleParamForDailyQuests>(*reward));
  quest->State = DailyQuest::DailyQuestState::InProgress;
  quest->Soft = from->Soft;

  using Param = CollectibleParamForDailyQuests;
  const app::InventoryId anyWare(app::InventoryType::Item, "Any", 0);
  switch (activity) {
    case DailyActivity::PhotoFamiliar:
    case DailyActivity::CutThePlant: {
      // An even draw chooses between a target near a kind of place and a target in an area.
      bool byLocation = core::RandomUtils::Next(2) == 1;
      std::vector<app::UnlockID> unlocks;
      if (!byLocation) {
        const auto& records = State().Unlocks;
        for (app::UnlockID unlock : {app::UnlockID::UL_City, app::UnlockID::UL_Forest, app::UnlockID::UL_City_ParkGate}) {
          const auto record = std::find_if(records.begin(), records.end(),
                                           [&](const auto& r) { return r && r->ID == unlock; });
          // An area can be drawn when it has no unlock record or when its record is Complete; a
          // record in any other state rules it out.
          if (record == records.end() || (*record)->UnlockState == UnlockState::Complete) unlocks.push_back(unlock);
        }
        // No area is open yet: a target near a kind of place can be met anywhere.
        byLocation = unlocks.empty();
      }
      // The activity's number is reused as the inventory type, and AddItem compares the two by
      // number as well, so the values of both enums have to stay aligned.
      const app::InventoryId anyCard(static_cast<app::InventoryType>(static_cast<int>(activity)), "Any", 1);
      if (byLocation) {
        const std::array<app::Location, 3> spots =
            activity == DailyActivity::PhotoFamiliar
                ? std::array{app::Location::Tree, app::Location::Flower, app::Location::Urban}
                : std::array{app::Location::Tree, app::Location::Flower, app::Location::OpenField};
        const app::Location spot = spots[static_cast<std::size_t>(core::RandomUtils::Next(3))];
        quest->Targets.push_back(std::make_shared<Param>(anyCard, DrawGoal(*from), spot));
        // Title and spot are localisation keys joined into one string, with the text for a spot or
        // for an area chosen to match the target.
        quest->Name = from->DescriptionForSpot + SpotKey(spot);
      } else {
        const app::UnlockID unlock =
            unlocks[static_cast<std::size_t>(core::RandomUtils::Next(static_cast<int>(unlocks.size())))];
        quest->Targets.push_back(std::make_shared<Param>(anyCard, DrawGoal(*from), unlock));
        quest->Name = from->Description + SpotKey(unlock);
      }
      quest->Description = std::string();
      break;
    }
    case DailyActivity::BuyItem:
      quest->Targets.push_back(std::make_shared<Param>(anyWare, DrawGoal(*from)));
      quest->Name = from->Description;
      quest->Description = from->Description;
      break;
    case DailyActivity::WatchAds:
      quest->Targets.push_back(std::make_shared<Param>(anyWare, 3));
      // The goal is a fixed 3 ads, and the pool starts with one entry of 0 that CountWatchedAds
      // raises. After three counted ads the pool sum is 3 and the quest can be claimed.
      quest->AddedItemsPool.push_back(std::make_shared<Param>(anyWare, 0));
      quest->Name = from->Description;
      quest->Description = from->Description;
      break;
    default: return nullptr;
  }
  return quest;
}

// Only sets an atomic flag and touches no quest, so it needs no main-thread check. CountWatchedAds
// picks the flag up on the main thread; several finishes between two of its runs count as one.
void DailyQuestModel::OnFinishedAds() { _adsWatched.store(true); }

void DailyQuestModel::CountWatchedAds() {
  AssertMainThread();
  // Reading and clearing in one atomic step means a finish reported right after it stays set for
  // the next run.
  const bool watched = _adsWatched.exchange(false);
  // Re-armed first: a handler that throws must not stop the counter.
  if (Timer)
    Timer->Invoke(app::TimerCallback(engine::MakeDelegate(this, &DailyQuestModel::CountWatchedAds)), kAdsCounterPeriod);
  if (!watched || !SaveController || !SaveController->GetGameState()) return;
  // The copied list shares its quest records with the saved one, so the counts below reach the
  // live quests.
  const QuestList snapshot = GetDailyQuests();
  for (const auto& quest : snapshot) {
    if (!quest || quest->ActivityType != DailyActivity::WatchAds || !InList(quest)) continue;
    auto& pool = quest->AddedItemsPool;
    // A saved quest may have lost its starting entry, for instance when NormaliseSavedData dropped
    // a null one, so it is put back before counting.
    if (pool.empty() || !pool.front())
      pool.insert(pool.begin(), std::make_shared<CollectibleParamForDailyQuests>(
                                    app::InventoryId(app::InventoryType::Item, "Any", 0), 0));
    pool.front()->Quantity += 1;
  }
  OnDataChange.Raise();
}

// Counts an item added to the inventory. Only familiars and plants with a known group can add to a
// pool here, but every listed quest is still tested, so one that was already finished raises the
// notice again on any added item.
void DailyQuestModel::OnNewCard(std::string itemId, std::int32_t quantity) {
  AssertMainThread();
  if (itemId.empty() || !ItemsDatabase) return;
  const app::InventoryType type = ItemsDatabase->GetInventoryType(itemId);
  const bool card = type == app::InventoryType::Familiar || type == app::InventoryType::Plant;
  const app::CollectibleGroup* group = nullptr;
  std::int32_t stars = 0;
  if (card) {
    group = CollectableGroupsDB ? CollectableGroupsDB->GetByItemID(itemId) : nullptr;
    if (ItemDB) stars = app::ItemExtentions::GetStarsIfExists(*ItemDB->GetById(itemId));
  }
  // Without a player model the value is 0, which holds no flags, so IsSuitable accepts every quest
  // that has a target.
  const app::UnlockID lastVisited = PlayerModel ? PlayerModel->GetMapUnlockByLastVisitedTeleportName() : app::UnlockID{};
  // Handlers may claim or add quests: the walk goes over the list as it was, skipping what left it.
  const QuestList snapshot = GetDailyQuests();
  for (const auto& quest : snapshot) {
    if (!quest || !InList(quest) || !HasTarget(*quest)) continue;
    if (group && DailyQuestCounting::IsSuitable(*quest, lastVisited))
      DailyQuestCounting::AddItem(*quest, CollectibleParamForDailyQuests(app::InventoryId(type, itemId, stars), quantity),
                                  group);
    if (DailyQuestCanBePassed(*quest)) {
      // Handlers raised here may claim this quest or others, which is why InList is asked again on
      // each round.
      HasNewData(true);
      OnDataChange.Raise();
    }
  }
}

// Counts a purchase whatever its price or currency. Passing no group makes AddItem append wares as
// separate entries without checking the target's place: buying 2 and then 3 leaves two entries
// that sum to 5.
void DailyQuestModel::OnWareBought(std::string itemId, std::int32_t quantity, std::int32_t, app::CurrencyType) {
  AssertMainThread();
  if (itemId.empty() || !ItemsDatabase) return;
  const CollectibleParamForDailyQuests ware(app::InventoryId(ItemsDatabase->GetInventoryType(itemId), itemId, 0),
                                            quantity);
  const QuestList snapshot = GetDailyQuests();
  for (const auto& quest : snapshot)
    if (quest && InList(quest) && HasTarget(*quest)) DailyQuestCounting::AddItem(*quest, ware, nullptr);
}

}  // namespace progress
