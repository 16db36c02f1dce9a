#pragma once

#include <memory>

#include "core/di/injectable.h"
#include "scenarios/commands/i_command.h"
#include "world/i_interactive_objects_manager.h"

namespace scenarios::commands {

// Shows or hides an interactive object; Undo sets the opposite, also without an Execute.
class SetVisibleInteractiveObjectCommand final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<world::IInteractiveObjectsManager> InteractiveObjectsManager;

  SetVisibleInteractiveObjectCommand(world::InteractiveObjectID interactiveObjectId, bool visible);
  void Execute() override;
  void Undo() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  world::InteractiveObjectID _interactiveObjectId;
  bool _visible;
};

// The object of the loaded location reacts as if tapped (its window opens); Undo does nothing.
class SetLocationUgradeViewCommand final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<world::IInteractiveObjectsManager> InteractiveObjectsManager;

  SetLocationUgradeViewCommand(world::InteractiveObjectID interactiveObjectId, bool ignoreDistance);
  void Execute() override;
  void Undo() override {}

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  world::InteractiveObjectID _interactiveObjectId;
  bool _ignoreDistance;
};

}  // namespace scenarios::commands
