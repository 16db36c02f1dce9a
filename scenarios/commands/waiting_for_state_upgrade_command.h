#pragma once

#include <memory>

#include "core/di/injectable.h"
#include "progress/i_location_upgrades_model.h"
#include "scenarios/commands/i_command.h"

namespace scenarios::commands {

// Finishes at once when the upgrade already has the wanted state; otherwise at the next event of that
// upgrade that leads to the state (Ready and Complete: LocationUpgradeComplete; InProgress:
// LocationUpgradeStarted; Finished: LocationUpgradeFinished), without reading the state again.
class WaitingForStateUpgradeCommand final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<progress::ILocationUpgradesModel> LocationUpgradesModel;

  WaitingForStateUpgradeCommand(progress::LocationUpgradeID locationUpgradeId,
                                progress::LocationUpgradeState locationUpgradeState);
  void Execute() override;
  void Undo() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Delegate<void(progress::LocationUpgradeID)> UpgradeHandler() {
    return engine::MakeDelegate(this, &WaitingForStateUpgradeCommand::OnUpgrade);
  }
  engine::Event<progress::LocationUpgradeID>& AwaitedEvent();
  void OnUpgrade(progress::LocationUpgradeID id);

  progress::LocationUpgradeID _locationUpgradeId;
  progress::LocationUpgradeState _locationUpgradeState;
};

}  // namespace scenarios::commands
