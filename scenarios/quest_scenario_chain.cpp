#include "scenarios/quest_scenario_chain.h"

#include <algorithm>

#include "engine/log.h"
#include "scenarios/new_year_quest_chain.h"

namespace scenarios {

void QuestScenarioChain::Execute() {
  if (_actions.empty()) {
    engine::Log::Error("There are no commands in list");
    return;
  }
  QuestScenario& record = *record_;
  if (record.State < 0) {
    engine::Log::Error("[QuestScenario] Saved state " + std::to_string(record.State) + " of \"" +
                       record.QuestScenarioId + "\" is below 0; it starts from the first command");
    record.State = 0;
  }
  if (record.State >= static_cast<int>(_actions.size())) {
    engine::Log::Error("[QuestScenario] Saved state " + std::to_string(record.State) + " of \"" +
                       record.QuestScenarioId + "\" is past the last command; the chain is complete");
    const std::shared_ptr<QuestScenarioChain> self = shared_from_this();
    record.State = static_cast<int>(_actions.size()) - 1;
    OnQuestComplete.Raise(record.QuestScenarioId);
    return;
  }
  Start();
}

void QuestScenarioChain::Start() {
  const std::shared_ptr<commands::ICommand> command = _actions[static_cast<std::size_t>(record_->State)];
  command->Done.Subscribe(NextStateHandler());
  command->Execute();
}

void QuestScenarioChain::NextState() {
  // Completion removes the chain from its manager while this call still runs on it.
  const std::shared_ptr<QuestScenarioChain> self = shared_from_this();
  QuestScenario& record = *record_;
  const int count = static_cast<int>(_actions.size());
  if (record.State >= 0 && record.State < count)
    _actions[static_cast<std::size_t>(record.State)]->Done.Unsubscribe(NextStateHandler());
  if (record.State + 1 >= count) {
    OnQuestComplete.Raise(record.QuestScenarioId);
    return;
  }
  ++record.State;
  Start();
}

void QuestScenarioChain::Abort() {
  const int last = static_cast<int>(_actions.size()) - 1;
  for (int index = std::min(record_->State, last); index >= 0; --index)
    _actions[static_cast<std::size_t>(index)]->Undo();
  record_->State = 0;
  ExtraAbortOperations();
}

std::shared_ptr<QuestScenarioChain> MakeQuestScenarioChain(const std::shared_ptr<QuestScenario>& record) {
  if (auto newYear = std::dynamic_pointer_cast<NewYearQuest>(record))
    return std::make_shared<NewYearQuestChain>(std::move(newYear));
  return nullptr;
}

}  // namespace scenarios
