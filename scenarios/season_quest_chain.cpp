/*
 * Runs one season quest as a fixed list of commands, with the quest's State as the index of the
 * running one. Initialize builds the list and starts at State; each command's Done leads to
 * NextState, which stops it and starts the next, until State reaches the list's size and
 * completion is raised.
 */
#include "scenarios/season_quest_chain.h"

#include <string>

#include "core/enum_info.h"
#include "core/enumerable_extensions.h"
#include "engine/log.h"
#include "scenarios/command_sequence.h"

namespace scenarios {
namespace {

// A line drawn with the shared random generator; an empty list (only a save can carry one) gives the
// empty key, so that the box still shows and the chain goes on.
std::string DrawLine(const std::vector<std::string>& lines, const SeasonQuest& quest, const char* name) {
  if (lines.empty()) {
    engine::Log::Error("[SeasonQuest] The season quest \"" + quest.Id + "\" has no " + name + " line");
    return {};
  }
  return core::EnumerableExtensions::RandomElement(lines);
}

}  // namespace

void SeasonQuestChain::Initialize() {
  // The list must exist before the saved index is checked against it.
  BuildCommands();
  SeasonQuest& quest = *quest_;
  if (!CommandSequence::ReadSavedIndex(quest.State, _actions, "SeasonQuest", quest.Id)) {
    // The completion handler may drop the owner's reference; this one keeps the chain alive until
    // Raise returns.
    const std::shared_ptr<SeasonQuestChain> self = shared_from_this();
    quest.State = static_cast<int>(_actions.size());
    OnQuestComplete.Raise();
    return;
  }
  CommandSequence::Start(_actions, quest.State, NextStateHandler());
}

void SeasonQuestChain::BuildCommands() {
  const SeasonQuest& quest = *quest_;
  const world::InteractiveObjectID person = quest.InteractiveObjectID;
  const std::string sender(core::EnumName(person));
  // Both messages carry the quest's Id, the same value RemoveMessageFromPlayer gets further down.
  const auto message = [&](const std::string& text) {
    return std::make_shared<progress::Message>(quest.Id, sender, progress::RecencyStatus::New, text);
  };
  // The request line is drawn before the thanks line.
  const std::string dialog = DrawLine(quest.Dialog, quest, "Dialog");
  const std::string finalDialog = DrawLine(quest.FinalDialog, quest, "FinalDialog");

  const commands::CommandsFactory& f = factory_;
  _actions.clear();
  // A saved State is a position in this list, so adding or moving a command changes what existing
  // saves resume at. AddWaitingQuestCommand must stay at kWaitingQuestIndex.
  _actions.push_back(f.AddMessageToPlayer(message(quest.FirstMessage)));
  _actions.push_back(f.AddTextQuestCommand(quest.Id, quest.FirstTitle, quest.FirstDescription, person));
  _actions.push_back(f.WaitForNpcClick(person));
  _actions.push_back(f.RemoveMessageFromPlayer(quest.Id));
  _actions.push_back(f.ShowDialogCommand(dialog, false, false, person));
  _actions.push_back(f.AddQuestBySeasonQuestTemplate(quest_, quest.Id, person));
  _actions.push_back(f.WaitForCompleteQuest(quest.Id));
  _actions.push_back(f.ShowDialogCommand(finalDialog, false, false, person));
  _actions.push_back(f.PassQuest(quest.Id));
  _actions.push_back(f.AddWaitingQuestCommand(quest.Id, quest.Title, quest.Description, person));
  _actions.push_back(f.WaitingForCooldawnQuestCommandd(quest.Id));
  _actions.push_back(f.ChangeQuestCommand(quest.Id, quest.Title, quest.DescriptionForQuestAfterColldown, person));
  _actions.push_back(f.AddMessageToPlayer(message(quest.DescriptionForQuestAfterColldown)));
  _actions.push_back(f.WaitForNpcClick(person));
  _actions.push_back(f.RemoveMessageFromPlayer(quest.Id));
  _actions.push_back(f.RemoveQuestCommand(quest.Id));
  _actions.push_back(f.GiveRewardCommand());
}

void SeasonQuestChain::NextState() {
  // The last command's Done ends in the manager replacing this quest; this call still runs on it.
  const std::shared_ptr<SeasonQuestChain> self = shared_from_this();
  SeasonQuest& quest = *quest_;
  // Stop needs the index of the command that has just ended, so it comes before the increment.
  // After the last command State goes from 16 to 17, the list's size, and the quest is complete.
  CommandSequence::Stop(_actions, quest.State, NextStateHandler());
  ++quest.State;
  if (quest.State >= static_cast<int>(_actions.size())) {
    OnQuestComplete.Raise();
    return;
  }
  CommandSequence::Start(_actions, quest.State, NextStateHandler());
}

void SeasonQuestChain::Abort() {
  // With State 4, commands 4 down to 0 are undone; State is reset only afterwards because it is
  // the starting point.
  CommandSequence::UndoDownFrom(_actions, quest_->State);
  quest_->State = 0;
}

}  // namespace scenarios
