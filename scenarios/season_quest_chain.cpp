#include "scenarios/season_quest_chain.h"

#include <algorithm>
#include <string>

#include "core/enum_info.h"
#include "core/enumerable_extensions.h"
#include "engine/log.h"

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
  BuildCommands();
  SeasonQuest& quest = *quest_;
  if (quest.State < 0) {
    engine::Log::Error("[SeasonQuest] Saved state " + std::to_string(quest.State) + " of \"" + quest.Id +
                       "\" is below 0; it starts from the first command");
    quest.State = 0;
  }
  if (quest.State >= static_cast<int>(_actions.size())) {
    engine::Log::Error("[SeasonQuest] Saved state " + std::to_string(quest.State) + " of \"" + quest.Id +
                       "\" is past the last command; the quest is complete");
    const std::shared_ptr<SeasonQuestChain> self = shared_from_this();
    quest.State = static_cast<int>(_actions.size());
    OnQuestComplete.Raise();
    return;
  }
  Start();
}

void SeasonQuestChain::BuildCommands() {
  const SeasonQuest& quest = *quest_;
  const world::InteractiveObjectID person = quest.InteractiveObjectID;
  const std::string sender(core::EnumName(person));
  const auto message = [&](const std::string& text) {
    return std::make_shared<progress::Message>(quest.Id, sender, progress::RecencyStatus::New, text);
  };
  // The request line is drawn before the thanks line.
  const std::string dialog = DrawLine(quest.Dialog, quest, "Dialog");
  const std::string finalDialog = DrawLine(quest.FinalDialog, quest, "FinalDialog");

  const commands::CommandsFactory& f = factory_;
  _actions.clear();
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

void SeasonQuestChain::Start() {
  const std::shared_ptr<commands::ICommand> command = _actions[static_cast<std::size_t>(quest_->State)];
  command->Done.Subscribe(NextStateHandler());
  command->Execute();
}

void SeasonQuestChain::NextState() {
  // The last command's Done ends in the manager replacing this quest; this call still runs on it.
  const std::shared_ptr<SeasonQuestChain> self = shared_from_this();
  SeasonQuest& quest = *quest_;
  if (quest.State >= 0 && quest.State < static_cast<int>(_actions.size()))
    _actions[static_cast<std::size_t>(quest.State)]->Done.Unsubscribe(NextStateHandler());
  ++quest.State;
  if (quest.State >= static_cast<int>(_actions.size())) {
    OnQuestComplete.Raise();
    return;
  }
  Start();
}

void SeasonQuestChain::Abort() {
  const int last = static_cast<int>(_actions.size()) - 1;
  for (int index = std::min(quest_->State, last); index >= 0; --index)
    _actions[static_cast<std::size_t>(index)]->Undo();
  quest_->State = 0;
}

}  // namespace scenarios
