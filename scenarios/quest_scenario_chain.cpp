#include "scenarios/quest_scenario_chain.h"

#include "engine/log.h"
#include "scenarios/command_sequence.h"
#include "scenarios/new_year_quest_chain.h"

namespace scenarios {

void QuestScenarioChain::Execute() {
  if (_actions.empty()) {
    engine::Log::Error("There are no commands in list");
    return;
  }
  QuestScenario& record = *record_;
  if (!CommandSequence::ReadSavedIndex(record.State, _actions, "QuestScenario", record.QuestScenarioId)) {
    // Completed as by its last command: the State keeps that command's index, so that all are undone.
    const std::shared_ptr<QuestScenarioChain> self = shared_from_this();
    record.State = static_cast<int>(_actions.size()) - 1;
    OnQuestComplete.Raise(record.QuestScenarioId);
    return;
  }
  CommandSequence::Start(_actions, record.State, NextStateHandler());
}

void QuestScenarioChain::NextState() {
  // Completion removes the chain from its manager while this call still runs on it.
  const std::shared_ptr<QuestScenarioChain> self = shared_from_this();
  QuestScenario& record = *record_;
  CommandSequence::Stop(_actions, record.State, NextStateHandler());
  if (record.State + 1 >= static_cast<int>(_actions.size())) {
    OnQuestComplete.Raise(record.QuestScenarioId);
    return;
  }
  ++record.State;
  CommandSequence::Start(_actions, record.State, NextStateHandler());
}

void QuestScenarioChain::Abort() {
  CommandSequence::UndoDownFrom(_actions, record_->State);
  record_->State = 0;
  ExtraAbortOperations();
}

std::shared_ptr<QuestScenarioChain> MakeQuestScenarioChain(const std::shared_ptr<QuestScenario>& record) {
  if (auto newYear = std::dynamic_pointer_cast<NewYearQuest>(record))
    return std::make_shared<NewYearQuestChain>(std::move(newYear));
  return nullptr;
}

}  // namespace scenarios
