/*
 * Keeps a running chain for each quest record in the game state that has a behaviour, and adds or
 * removes the new-year quest by date. On injection it points at the game state's own map, restarts
 * the stored chains and then runs CheckDB. Additions and removals change the map and the chains
 * together and then raise OnChangeState. A chain that completes reports its id through its event,
 * and the handler takes the same removal path as a direct call.
 */
#include "scenarios/quest_scenario_manager.h"

#include "app/time/injected.h"
#include "engine/log.h"

namespace scenarios {
namespace {

// Copies the targets themselves, not just the pointers; a null entry stays null, so positions in
// the list are kept.
std::vector<std::shared_ptr<progress::CollectibleParam>> CopyTargets(
    const std::vector<std::shared_ptr<progress::CollectibleParam>>& targets) {
  std::vector<std::shared_ptr<progress::CollectibleParam>> copy;
  for (const auto& target : targets)
    copy.push_back(target ? std::make_shared<progress::CollectibleParam>(*target) : nullptr);
  return copy;
}

// The design record stays the design's: the save gets a copy of its own (the quest log writes the collect
// counts into the targets).
std::shared_ptr<NewYearQuest> CopyOf(const NewYearQuest& design) {
  // This copy still shares the design's target objects through their pointers, so the three lists
  // are replaced one by one below.
  auto copy = std::make_shared<NewYearQuest>(design);
  copy->FirstUpgrade = CopyTargets(design.FirstUpgrade);
  copy->SecondUpgrade = CopyTargets(design.SecondUpgrade);
  copy->ThirdUpgrade = CopyTargets(design.ThirdUpgrade);
  return copy;
}

}  // namespace

// Chains are shared and may outlive the manager, so their handlers, which point at it, must be
// taken off first.
QuestScenarioManager::~QuestScenarioManager() { OnDispose(); }

app::GameState& QuestScenarioManager::State() const {
  app::GameState* state = app::Injected(SaveController, "QuestScenarioManager", "SaveController").GetGameState();
  if (!state) throw std::logic_error("[QuestScenarioManager] No game state is loaded");
  return *state;
}

core::DateTime QuestScenarioManager::Now() const {
  return app::Injected(CurrentTimeProvider, "QuestScenarioManager", "CurrentTimeProvider").CurrentTimeUtc();
}

bool QuestScenarioManager::Contains(const std::string& id) const {
  return _questScenarios && _questScenarios->contains(id);
}

std::vector<std::string> QuestScenarioManager::GetQuestIds() const {
  std::vector<std::string> ids;
  if (_questScenarios)
    for (const auto& [id, record] : *_questScenarios) ids.push_back(id);
  return ids;
}

std::shared_ptr<QuestScenarioChain> QuestScenarioManager::FindChain(const std::string& id) const {
  auto it = chains_.find(id);
  return it == chains_.end() ? nullptr : it->second;
}

// The pointer taken here leads into the loaded game state, so it holds only while that state
// object lives.
void QuestScenarioManager::OnInjected() {
  _questScenarios = &State().QuestScenarios;
  // A save whose chain names another id would never find itself on completion.
  for (auto& [id, record] : *_questScenarios)
    if (record) record->QuestScenarioId = id;
  // Chains may complete and leave the map while it is walked.
  for (const std::string& id : GetQuestIds()) {
    // Looked up afresh for each id, as starting an earlier chain may have removed this one; the
    // second test keeps a repeated injection from starting a chain twice.
    auto it = _questScenarios->find(id);
    if (it == _questScenarios->end() || chains_.contains(id)) continue;
    Start(id, it->second);
  }
  CheckDB();
}

void QuestScenarioManager::Start(const std::string& id, const std::shared_ptr<QuestScenario>& record) {
  std::shared_ptr<QuestScenarioChain> chain = record ? MakeQuestScenarioChain(record) : nullptr;
  if (!chain) {
    engine::Log::Error("[QuestScenarioManager] The chain \"" + id + "\" has no behaviour; it stays idle");
    return;
  }
  // The chain must be stored and subscribed before Initilize, which can complete it at once, for
  // example when the saved State is one past the last command. The completion handler then finds
  // the chain and removes it.
  chains_[id] = chain;
  chain->OnQuestComplete.Subscribe(CompleteHandler());
  chain->Initilize();
}

void QuestScenarioManager::AddQuestScenario(const std::string& id, std::shared_ptr<QuestScenario> questScenario) {
  if (!_questScenarios) _questScenarios = &State().QuestScenarios;
  if (_questScenarios->contains(id)) {
    engine::Log::Error("Quest with id \"" + id + "\" already exists");
    return;
  }
  if (questScenario) questScenario->QuestScenarioId = id;
  (*_questScenarios)[id] = questScenario;
  Start(id, questScenario);
  OnChangeState.Raise();
}

void QuestScenarioManager::RemoveQuestScenario(const std::string& id) {
  if (!Contains(id)) {
    engine::Log::Error("Can't find quest with id \"" + id + "\"");
    return;
  }
  // The local pointer keeps the chain alive after it leaves `chains_`. Abort comes first, while
  // the record whose State it resets is still in the map.
  if (const std::shared_ptr<QuestScenarioChain> chain = FindChain(id)) {
    chain->Abort();
    chain->OnQuestComplete.Unsubscribe(CompleteHandler());
    chains_.erase(id);
  }
  _questScenarios->erase(id);
  OnChangeState.Raise();
}

// The id is taken by value, since the removal may destroy the record that holds the original
// string.
void QuestScenarioManager::OnQuestComplete(std::string id) { RemoveQuestScenario(id); }

void QuestScenarioManager::CheckDB() {
  const core::DateTime start = NewYearStart();
  const core::DateTime end = NewYearEnd();
  // Both ends are strict. At exactly 2016-11-22 00:00 UTC nothing happens, one tick later the
  // quest can be added, and it is removed only after 2016-11-23 00:00. Inside the window with the
  // switch off neither branch runs, so a chain already running stays.
  if (Now().Ticks() > start.Ticks() && Now().Ticks() < end.Ticks() && State().NewYearQuestEnabled) {
    if (Contains(kNewYearQuestId)) return;
    if (!QuestScenarioDb || !QuestScenarioDb->NewYearQuest) {
      engine::Log::Error("[QuestScenarioManager] The design data has no new-year quest");
      return;
    }
    // Reset so that the copy made on the next line begins at its first command.
    QuestScenarioDb->NewYearQuest->State = 0;
    AddQuestScenario(kNewYearQuestId, CopyOf(*QuestScenarioDb->NewYearQuest));
    return;
  }
  if (Now().Ticks() > start.Ticks() && Now().Ticks() > end.Ticks() && Contains(kNewYearQuestId))
    RemoveQuestScenario(kNewYearQuestId);
}

void QuestScenarioManager::OnDispose() {
  // The chains are not aborted, so the records keep their State and can resume from it.
  for (const auto& [id, chain] : chains_) chain->OnQuestComplete.Unsubscribe(CompleteHandler());
}

void QuestScenarioManager::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("QuestScenarioDb", QuestScenarioDb);
  d("CurrentTimeProvider", CurrentTimeProvider);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios
