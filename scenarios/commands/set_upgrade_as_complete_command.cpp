/*
 * Forces one location upgrade to its maximum through the upgrades model and raises done in the
 * same call. NewYearQuestChain also runs it directly, outside its command list, when the chain is
 * aborted.
 */
#include "scenarios/commands/set_upgrade_as_complete_command.h"

#include "app/time/injected.h"

namespace scenarios::commands {

SetUpgradeAsCompleteCommand::SetUpgradeAsCompleteCommand(progress::LocationUpgradeID locationUpgradeId)
    : _locationUpgradeId(locationUpgradeId) {}

void SetUpgradeAsCompleteCommand::Execute() {
  app::Injected(LocationUpgradesModel, "SetUpgradeAsCompleteCommand", "LocationUpgradesModel")
      .ForceMaximizeLocationUpgrade(_locationUpgradeId);
  RaiseDone();
}

void SetUpgradeAsCompleteCommand::DeclareDependencies(core::di::DependencySink& d) {
  d("LocationUpgradesModel", LocationUpgradesModel);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
