#pragma once

#include <memory>
#include <string>
#include <vector>

#include "domain/scenarios/quest_scenario.h"
#include "engine/event.h"
#include "scenarios/commands/commands_factory.h"
#include "scenarios/commands/i_command.h"

namespace scenarios {

// The running form of a code-built quest chain: a command list run one command at a time from the
// record's State, the only part of the run that is saved. A loaded chain rebuilds its list from the saved
// record (so the design data of a running chain is the copy in the save) and executes its current command
// again.
class QuestScenarioChain : public std::enable_shared_from_this<QuestScenarioChain> {
 public:
  explicit QuestScenarioChain(std::shared_ptr<QuestScenario> record) : record_(std::move(record)) {}
  QuestScenarioChain(const QuestScenarioChain&) = delete;
  QuestScenarioChain& operator=(const QuestScenarioChain&) = delete;
  virtual ~QuestScenarioChain() = default;

  // Raised with the chain's id after its last command; State keeps that command's index.
  engine::Event<std::string> OnQuestComplete;
  commands::CommandsFactory Factory;

  // Appends the chain's commands and starts it; once per chain object.
  virtual void Initilize() = 0;
  // Starts the command at State. A saved State below 0 reads as 0, one past the list completes the chain;
  // both are logged.
  void Execute();
  // The Done handler of the running command.
  void NextState();
  // Undoes the commands from State down to the first, sets State 0, then the chain's extra abort step. The
  // running command's Done subscription stays.
  void Abort();

  const std::shared_ptr<QuestScenario>& Record() const { return record_; }
  const std::vector<std::shared_ptr<commands::ICommand>>& Commands() const { return _actions; }

 protected:
  virtual void ExtraAbortOperations() = 0;

  std::vector<std::shared_ptr<commands::ICommand>> _actions;

 private:
  engine::Delegate<void()> NextStateHandler() { return engine::MakeDelegate(this, &QuestScenarioChain::NextState); }

  std::shared_ptr<QuestScenario> record_;
};

// The running form of a stored chain record, by its concrete class; null for a class without one.
std::shared_ptr<QuestScenarioChain> MakeQuestScenarioChain(const std::shared_ptr<QuestScenario>& record);

}  // namespace scenarios
