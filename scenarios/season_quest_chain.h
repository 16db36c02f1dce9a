#pragma once

#include <memory>
#include <vector>

#include "domain/scenarios/season_quest.h"
#include "engine/event.h"
#include "scenarios/commands/commands_factory.h"
#include "scenarios/commands/i_command.h"

namespace scenarios {

// The running form of one season quest: its seventeen commands, run one at a time from the record's State,
// which is the only thing of the run that is saved. The commands are rebuilt (and the two dialogue lines
// drawn again) by every Initialize; only the command at State is executed again.
class SeasonQuestChain : public std::enable_shared_from_this<SeasonQuestChain> {
 public:
  static constexpr int kCommandCount = 17;
  // Index of the command that adds the waiting quest, which takes the quest's row of the reward table.
  static constexpr int kWaitingQuestIndex = 9;

  explicit SeasonQuestChain(std::shared_ptr<SeasonQuest> quest) : quest_(std::move(quest)) {}
  SeasonQuestChain(const SeasonQuestChain&) = delete;
  SeasonQuestChain& operator=(const SeasonQuestChain&) = delete;

  // Raised after the last command, with State past it.
  engine::Event<> OnQuestComplete;

  // Builds the command list and executes the command at State. A saved State below 0 reads as 0 and one
  // past the list completes the quest; both are logged.
  void Initialize();
  // The Done handler of the running command.
  void NextState();
  // Undoes the commands from State down to the first; State becomes 0.
  void Abort();

  const std::shared_ptr<SeasonQuest>& Quest() const { return quest_; }
  const std::vector<std::shared_ptr<commands::ICommand>>& Commands() const { return _actions; }

 private:
  engine::Delegate<void()> NextStateHandler() { return engine::MakeDelegate(this, &SeasonQuestChain::NextState); }
  void BuildCommands();

  std::shared_ptr<SeasonQuest> quest_;
  commands::CommandsFactory factory_;
  std::vector<std::shared_ptr<commands::ICommand>> _actions;
};

}  // namespace scenarios
