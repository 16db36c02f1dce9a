/*
 * Each method builds one command through the injection helper MakeBuilt and returns it as an
 * ICommand pointer. Building runs nothing: a command acts only when its Execute is called, so a
 * whole chain can be made up front, before its quests exist. The methods keep no record of what
 * they made, so every call gives a new command that belongs to the caller.
 */
#include "scenarios/commands/commands_factory.h"

#include "core/di/make_built.h"
#include "scenarios/commands/add_quest_by_season_quest_template.h"
#include "scenarios/commands/add_waiting_quest_command.h"
#include "scenarios/commands/give_reward_command.h"
#include "scenarios/commands/interactive_object_commands.h"
#include "scenarios/commands/message_commands.h"
#include "scenarios/commands/pass_quest.h"
#include "scenarios/commands/quest_commands.h"
#include "scenarios/commands/send_log_event_command.h"
#include "scenarios/commands/set_upgrade_as_complete_command.h"
#include "scenarios/commands/show_dialog_command.h"
#include "scenarios/commands/show_gui_command.h"
#include "scenarios/commands/wait_for_complete_quest.h"
#include "scenarios/commands/wait_for_date_time_command.h"
#include "scenarios/commands/wait_for_npc_click.h"
#include "scenarios/commands/waiting_for_cooldown_quest_command.h"
#include "scenarios/commands/waiting_for_state_upgrade_command.h"

namespace scenarios::commands {

using core::di::MakeBuilt;
using CommandPtr = CommandsFactory::CommandPtr;

CommandPtr CommandsFactory::AddMessageToPlayer(std::shared_ptr<progress::Message> message) const {
  // The commands:: qualifier is needed throughout: inside a member function the bare name would
  // find the factory's method of the same name instead of the class. The message pointer is moved
  // on, so the command shares the caller's message object and not a duplicate of it.
  return MakeBuilt<commands::AddMessageToPlayer>(std::move(message));
}

CommandPtr CommandsFactory::WaitForNpcClick(world::InteractiveObjectID interactiveObjectID) const {
  return MakeBuilt<commands::WaitForNpcClick>(interactiveObjectID);
}

CommandPtr CommandsFactory::RemoveMessageFromPlayer(const std::string& id) const {
  return MakeBuilt<commands::RemoveMessageFromPlayer>(id);
}

CommandPtr CommandsFactory::ShowDialogCommand(const std::string& dialog, bool selfMessage, bool phoneMessage,
                                              world::InteractiveObjectID interactiveObjectID) const {
  // The two flags are both bool and sit side by side, so swapping them would compile without
  // complaint; keep selfMessage before phoneMessage.
  return MakeBuilt<commands::ShowDialogCommand>(dialog, selfMessage, phoneMessage, interactiveObjectID);
}

CommandPtr CommandsFactory::AddQuestBySeasonQuestTemplate(std::shared_ptr<const SeasonQuest> seasonQuest,
                                                          const std::string& id,
                                                          world::InteractiveObjectID interactiveObjectID) const {
  // The season quest is shared with the command, which reads its amount, title and description
  // when it executes, so changes made to it before then still count. The id is passed separately
  // and is the one used to find the quest to replace.
  return MakeBuilt<commands::AddQuestBySeasonQuestTemplate>(std::move(seasonQuest), id, interactiveObjectID);
}

CommandPtr CommandsFactory::WaitForCompleteQuest(const std::string& id) const {
  // Only the id is handed over. Nothing here checks that such a quest exists, as it may be added
  // by an earlier command of the same chain.
  return MakeBuilt<commands::WaitForCompleteQuest>(id);
}

CommandPtr CommandsFactory::PassQuest(const std::string& id) const { return MakeBuilt<commands::PassQuest>(id); }

CommandPtr CommandsFactory::AddTextQuestCommand(const std::string& id, const std::string& title,
                                                const std::string& description,
                                                world::InteractiveObjectID interactiveObjectId) const {
  // The three strings have the same type, so their order id, title, description is not guarded by
  // the compiler.
  return MakeBuilt<commands::AddTextQuestCommand>(id, title, description, interactiveObjectId);
}

CommandPtr CommandsFactory::RemoveQuestCommand(const std::string& id) const {
  return MakeBuilt<commands::RemoveQuestCommand>(id);
}

CommandPtr CommandsFactory::AddWaitingQuestCommand(const std::string& id, const std::string& title,
                                                   const std::string& description,
                                                   world::InteractiveObjectID interactiveObjectId) const {
  // Four arguments select the constructor with the generated wait. The counter, the table row and
  // the start time are therefore read at Execute and not when the chain is built. A caller with a
  // cooldown of its own cannot pass it through this method.
  return MakeBuilt<commands::AddWaitingQuestCommand>(id, title, description, interactiveObjectId);
}

// The method's spelling differs from that of the class it builds, WaitingForCooldownQuestCommand,
// so a search for one name misses the other.
CommandPtr CommandsFactory::WaitingForCooldawnQuestCommandd(const std::string& id) const {
  return MakeBuilt<commands::WaitingForCooldownQuestCommand>(id);
}

CommandPtr CommandsFactory::GiveRewardCommand() const { return MakeBuilt<commands::GiveRewardCommand>(); }

CommandPtr CommandsFactory::GiveRewardCommand(std::int32_t val) const {
  // This overload forwards val whatever it is, 0 included; the one above passes no value and
  // leaves the matter to the command's constructor.
  return MakeBuilt<commands::GiveRewardCommand>(val);
}

CommandPtr CommandsFactory::ShowGuiCommand(ui::GuiPanelID guiPanelId) const {
  return MakeBuilt<commands::ShowGuiCommand>(guiPanelId);
}

CommandPtr CommandsFactory::AddCollectableQuestCommand(const std::string& id, const std::string& title,
                                                       const std::string& description,
                                                       world::InteractiveObjectID interactiveObjectId,
                                                       const Targets& collectibleParams) const {
  // The targets are forwarded as given, an empty list included; their amounts are not checked
  // here.
  return MakeBuilt<commands::AddCollectableQuestCommand>(id, title, description, interactiveObjectId,
                                                         collectibleParams);
}

CommandPtr CommandsFactory::WaitingForStateUpgradeCommand(progress::LocationUpgradeID locationUpgradeId,
                                                          progress::LocationUpgradeState locationUpgradeState) const {
  return MakeBuilt<commands::WaitingForStateUpgradeCommand>(locationUpgradeId, locationUpgradeState);
}

// The spelling "Ugrade" is used by both the method and the class, so a search for "Upgrade" finds
// neither.
CommandPtr CommandsFactory::SetLocationUgradeViewCommand(world::InteractiveObjectID id, bool ignoreDistance) const {
  return MakeBuilt<commands::SetLocationUgradeViewCommand>(id, ignoreDistance);
}

CommandPtr CommandsFactory::SetVisibleInteractiveObjectCommand(world::InteractiveObjectID id, bool visible) const {
  return MakeBuilt<commands::SetVisibleInteractiveObjectCommand>(id, visible);
}

CommandPtr CommandsFactory::SendLogEventCommand(const std::string& actionName,
                                                const std::map<std::string, std::string>& val) const {
  // The map is forwarded unchanged, and an empty one is accepted here.
  return MakeBuilt<commands::SendLogEventCommand>(actionName, val);
}

CommandPtr CommandsFactory::ChangeQuestCommand(const std::string& id, const std::string& title,
                                               const std::string& description,
                                               world::InteractiveObjectID interactiveObjectId) const {
  // The argument after the object id decides which constructor of the command is used: none here,
  // a target list or a cooldown in the two overloads below. The kind of change is thus fixed when
  // the command is built.
  return MakeBuilt<commands::ChangeQuestCommand>(id, title, description, interactiveObjectId);
}

CommandPtr CommandsFactory::ChangeQuestCommand(const std::string& id, const std::string& title,
                                               const std::string& description,
                                               world::InteractiveObjectID interactiveObjectId,
                                               const Targets& collectibleParams) const {
  return MakeBuilt<commands::ChangeQuestCommand>(id, title, description, interactiveObjectId, collectibleParams);
}

CommandPtr CommandsFactory::ChangeQuestCommand(const std::string& id, const std::string& title,
                                               const std::string& description,
                                               world::InteractiveObjectID interactiveObjectId,
                                               std::shared_ptr<progress::CooldownParam> cooldownParam) const {
  // A null cooldown still selects the cooldown constructor and does not fall back to the form
  // without one. The caller's cooldown object is shared, not duplicated, so later changes to it
  // can be seen by the command.
  return MakeBuilt<commands::ChangeQuestCommand>(id, title, description, interactiveObjectId, std::move(cooldownParam));
}

CommandPtr CommandsFactory::WaitForDateTimeCommand(core::DateTime time) const {
  // The moment is set when the chain is built, unlike the generated wait of
  // AddWaitingQuestCommand, which counts from its Execute. A time already past is passed on like
  // any other.
  return MakeBuilt<commands::WaitForDateTimeCommand>(time);
}

CommandPtr CommandsFactory::SetUpgradeAsCompleteCommand(progress::LocationUpgradeID id) const {
  // Only the upgrade's id is given; any effect on its state waits for Execute.
  return MakeBuilt<commands::SetUpgradeAsCompleteCommand>(id);
}

}  // namespace scenarios::commands
