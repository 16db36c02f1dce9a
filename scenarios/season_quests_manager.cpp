/*
 * Keeps one season quest going at a time and moves the reward counter along with it. StartCurrent
 * wraps the saved quest in a chain and runs it; the chain's completion calls NextSeasonQuest,
 * which picks a new quest, advances the counter and starts again. The daily timer calls
 * UpdateQuests, which resets the counter without interrupting a quest in progress. The quest and
 * counter live in the game state, while running_ only tells whether the chain has been started.
 */
#include "scenarios/season_quests_manager.h"

#include <algorithm>

#include "app/time/injected.h"
#include "engine/log.h"

namespace scenarios {

SeasonQuestsManager::~SeasonQuestsManager() {
  // Both handlers are bound to this object, while the chain and the timer are shared and may
  // outlive it.
  if (current_) current_->OnQuestComplete.Unsubscribe(CompleteHandler());
  if (updateSubscribed_ && QuestTimer) QuestTimer->OnUpdateQuests.Unsubscribe(UpdateHandler());
}

scenarios::SeasonQuestState& SeasonQuestsManager::State() const {
  // Looked up on every call and throws without a game state, whereas IsActivated just reads false
  // then.
  app::GameState* state = app::Injected(SaveController, "SeasonQuestsManager", "SaveController").GetGameState();
  if (!state) throw std::logic_error("[SeasonQuestsManager] No game state is loaded");
  return state->SeasonQuestState;
}

bool SeasonQuestsManager::HasTemplates() const {
  if (SeasonQuestsDB && !SeasonQuestsDB->AllSeasonQuests().empty()) return true;
  engine::Log::Error("[SeasonQuestsManager] no season quests");
  return false;
}

void SeasonQuestsManager::Initialize() {
  if (!SeasonQuestsDB) {
    engine::Log::Error("[SeasonQuestsManager] no season quests");
    return;
  }
  app::QuestTimer& timer = app::Injected(QuestTimer, "SeasonQuestsManager", "QuestTimer");
  // The update time is set before the generator is armed below.
  timer.Hour = SeasonQuestsDB->UpdateHour;
  timer.Minute = SeasonQuestsDB->UpdateMinute;
  if (!updateSubscribed_) {
    timer.OnUpdateQuests.Subscribe(UpdateHandler());
    updateSubscribed_ = true;
  }
  if (State().CurrentSeasonQuest && !running_) StartCurrent();
  if (IsActivated()) {
    timer.StopGenerator();
    timer.ActivateGenerator(LastUpdate());
  }
}

void SeasonQuestsManager::StartCurrent() {
  const std::shared_ptr<SeasonQuest>& quest = State().CurrentSeasonQuest;
  // A chain already made for this same quest record is reused, as after a switch-off and
  // switch-on, so its handler is not subscribed twice.
  if (!current_ || current_->Quest() != quest) {
    if (current_) current_->OnQuestComplete.Unsubscribe(CompleteHandler());
    current_ = std::make_shared<SeasonQuestChain>(quest);
    current_->OnQuestComplete.Subscribe(CompleteHandler());
  }
  // Set before the chain runs: a completion inside may end in NextSeasonQuest clearing the flag,
  // which a later assignment would overwrite.
  running_ = true;
  // The chain may complete inside (a saved State past its end) and replace itself.
  const std::shared_ptr<SeasonQuestChain> chain = current_;
  chain->Initialize();
}

void SeasonQuestsManager::Replace(std::shared_ptr<SeasonQuest> quest) {
  State().CurrentSeasonQuest = std::move(quest);
  running_ = false;
  StartCurrent();
}

void SeasonQuestsManager::UpdateQuests() {
  if (!State().CurrentSeasonQuest) {
    if (!HasTemplates()) return;
    Replace(SeasonQuestsDB->GetSomeSeasonQuestTemplate(*NpcDB)->Quest);
  }
  scenarios::SeasonQuestState& state = State();
  // A quest past its waiting quest has taken its row already: -1 gives the next quest the first row.
  const bool tookRow =
      state.CurrentSeasonQuest && state.CurrentSeasonQuest->State >= SeasonQuestChain::kWaitingQuestIndex;
  // With State 12 the counter becomes -1 and NextSeasonQuest raises it to 0, the first row. With
  // State 3 it becomes 0 at once, for the current quest to use.
  state.QuestCounter = tookRow ? -1 : 0;
  state.LastUpdate = app::Injected(QuestTimer, "SeasonQuestsManager", "QuestTimer").UpdateTime().AddDays(-1);
}

void SeasonQuestsManager::NextSeasonQuest() {
  QuestComplete.Raise();
  // The finished quest's chain is still running this call (its last command's Done).
  const std::shared_ptr<SeasonQuestChain> finished = current_;
  if (finished) finished->OnQuestComplete.Unsubscribe(CompleteHandler());
  current_ = nullptr;
  if (!HasTemplates()) {
    // Without templates the finished quest is cleared, so a later UpdateQuests can pick a first
    // one again.
    State().CurrentSeasonQuest = nullptr;
    running_ = false;
    return;
  }
  std::shared_ptr<SeasonQuest> next = SeasonQuestsDB->GetSomeSeasonQuestTemplate(*NpcDB)->Quest;
  scenarios::SeasonQuestState& state = State();
  state.CurrentSeasonQuest = next;
  const auto rows = static_cast<std::int32_t>(SeasonQuestsDB->TimeRewardCoupleTable.size());
  // The counter stops at the last row: with 5 rows, 3 becomes 4 and 4 stays 4. An empty table
  // gives 0.
  state.QuestCounter = std::clamp(state.QuestCounter + 1, 0, std::max(rows - 1, 0));
  running_ = false;
  // Comes last because the new quest may complete inside and advance the quest and counter again.
  StartCurrent();
}

bool SeasonQuestsManager::IsActivated() const {
  app::GameState* state = app::Injected(SaveController, "SeasonQuestsManager", "SaveController").GetGameState();
  return state && state->ActivateSeasonQuestGenerator;
}

void SeasonQuestsManager::IsActivated(bool value) {
  app::GameState* state = app::Injected(SaveController, "SeasonQuestsManager", "SaveController").GetGameState();
  if (!state) return;
  state->ActivateSeasonQuestGenerator = value;
  if (value) {
    Initialize();
    return;
  }
  if (current_) current_->Abort();
  // Lets the next Initialize start the aborted quest again from State 0.
  running_ = false;
}

void SeasonQuestsManager::SeasonQuestState(const scenarios::SeasonQuestState& value) const {
  scenarios::SeasonQuestState& state = State();
  state.LastUpdate = value.LastUpdate;
  // Copies the pointer, so both states then share one quest record.
  state.CurrentSeasonQuest = value.CurrentSeasonQuest;
  state.QuestCounter = value.QuestCounter;
}

std::int32_t SeasonQuestsManager::RewardToCurrentQuest() const {
  const auto& quest = State().CurrentSeasonQuest;
  return quest ? quest->RewardIndex : 0;
}

void SeasonQuestsManager::RewardToCurrentQuest(std::int32_t value) const {
  // Without a current quest the value is dropped.
  if (const auto& quest = State().CurrentSeasonQuest) quest->RewardIndex = value;
}

void SeasonQuestsManager::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestTimer", QuestTimer);
  d("SaveController", SaveController);
  d("NpcDB", NpcDB);
  d("SeasonQuestsDB", SeasonQuestsDB);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios
