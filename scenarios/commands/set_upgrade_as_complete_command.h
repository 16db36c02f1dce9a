#pragma once

#include <memory>

#include "core/di/injectable.h"
#include "progress/i_location_upgrades_model.h"
#include "scenarios/commands/i_command.h"

namespace scenarios::commands {

// Sets a location upgrade to its last level, complete; Undo does nothing.
class SetUpgradeAsCompleteCommand final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<progress::ILocationUpgradesModel> LocationUpgradesModel;

  explicit SetUpgradeAsCompleteCommand(progress::LocationUpgradeID locationUpgradeId);
  void Execute() override;
  void Undo() override {}

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  progress::LocationUpgradeID _locationUpgradeId;
};

}  // namespace scenarios::commands
