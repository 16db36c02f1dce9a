/*
 * Offers one method per quest-script effect, and each hands back its result as a shared ICommand,
 * so a chain can hold different effects in one list and drive them through Done, Execute and Undo
 * alone. Shared ownership matters beyond convenience: RaiseDone locks weak_from_this to keep the
 * command alive during its own event, which works only for an object held by std::shared_ptr. The
 * methods are const and the class declares no data, so what a command needs has to come in through
 * the arguments or by injection.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/di/injectable.h"
#include "domain/progress/location_states.h"
#include "domain/progress/message.h"
#include "domain/progress/quest.h"
#include "scenarios/commands/i_command.h"
#include "domain/scenarios/season_quest.h"
#include "ui/gui_panel_id.h"
#include "domain/world/interactive_object_id.h"

namespace scenarios::commands {

// Makes every quest-script command, built up through the current builder once it is constructed (a
// constructor cannot build its own object up: during it the object is not yet of the derived class).
// Stateless: the chains make their own instance, and any instance behaves the same.
class CommandsFactory : public core::di::Injectable {
 public:
  using CommandPtr = std::shared_ptr<ICommand>;
  using Targets = std::vector<std::shared_ptr<progress::CollectibleParam>>;

  // The message must not be null: Undo of the AddMessageToPlayer command reads its Id to know what
  // to remove.
  CommandPtr AddMessageToPlayer(std::shared_ptr<progress::Message> message) const;
  CommandPtr WaitForNpcClick(world::InteractiveObjectID interactiveObjectID) const;
  CommandPtr RemoveMessageFromPlayer(const std::string& id) const;
  CommandPtr ShowDialogCommand(const std::string& dialog, bool selfMessage, bool phoneMessage,
                               world::InteractiveObjectID interactiveObjectID) const;
  CommandPtr AddQuestBySeasonQuestTemplate(std::shared_ptr<const SeasonQuest> seasonQuest, const std::string& id,
                                           world::InteractiveObjectID interactiveObjectID) const;
  CommandPtr WaitForCompleteQuest(const std::string& id) const;
  // The PassQuest command only takes the cards; it does not remove the quest from the log, so a
  // chain that wants the quest gone needs a RemoveQuestCommand as well.
  CommandPtr PassQuest(const std::string& id) const;
  CommandPtr AddTextQuestCommand(const std::string& id, const std::string& title, const std::string& description,
                                 world::InteractiveObjectID interactiveObjectId) const;
  // An id alone gives Undo no texts to restore; see the one-argument constructor of
  // RemoveQuestCommand.
  CommandPtr RemoveQuestCommand(const std::string& id) const;
  // The wait is generated from the season reward table.
  CommandPtr AddWaitingQuestCommand(const std::string& id, const std::string& title, const std::string& description,
                                    world::InteractiveObjectID interactiveObjectId) const;
  CommandPtr WaitingForCooldawnQuestCommandd(const std::string& id) const;
  // The reward is generated from the season reward table.
  CommandPtr GiveRewardCommand() const;
  // A given amount is paid as it stands: the reward table is not read and no "SeasonQuest_Reward"
  // event is sent.
  CommandPtr GiveRewardCommand(std::int32_t val) const;
  CommandPtr ShowGuiCommand(ui::GuiPanelID guiPanelId) const;
  // Each target pairs a collectible group name with the number needed. PassQuest later matches the
  // held cards against these names and skips null targets.
  CommandPtr AddCollectableQuestCommand(const std::string& id, const std::string& title, const std::string& description,
                                        world::InteractiveObjectID interactiveObjectId,
                                        const Targets& collectibleParams) const;
  CommandPtr WaitingForStateUpgradeCommand(progress::LocationUpgradeID locationUpgradeId,
                                           progress::LocationUpgradeState locationUpgradeState) const;
  CommandPtr SetLocationUgradeViewCommand(world::InteractiveObjectID id, bool ignoreDistance) const;
  // Undo sets the opposite of visible, not the state the object had before.
  CommandPtr SetVisibleInteractiveObjectCommand(world::InteractiveObjectID id, bool visible) const;
  CommandPtr SendLogEventCommand(const std::string& actionName, const std::map<std::string, std::string>& val) const;
  // A text quest.
  CommandPtr ChangeQuestCommand(const std::string& id, const std::string& title, const std::string& description,
                                world::InteractiveObjectID interactiveObjectId) const;
  // A collect quest.
  CommandPtr ChangeQuestCommand(const std::string& id, const std::string& title, const std::string& description,
                                world::InteractiveObjectID interactiveObjectId, const Targets& collectibleParams) const;
  // A wait-time quest.
  CommandPtr ChangeQuestCommand(const std::string& id, const std::string& title, const std::string& description,
                                world::InteractiveObjectID interactiveObjectId,
                                std::shared_ptr<progress::CooldownParam> cooldownParam) const;
  CommandPtr WaitForDateTimeCommand(core::DateTime time) const;
  CommandPtr SetUpgradeAsCompleteCommand(progress::LocationUpgradeID id) const;
};

}  // namespace scenarios::commands
