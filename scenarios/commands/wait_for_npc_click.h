/*
 * Declares a step that finishes only through a click, with one object id fixed at construction and
 * used for both adding and removing the listener.
 */
#pragma once

#include <memory>

#include "core/di/injectable.h"
#include "scenarios/commands/i_command.h"
#include "world/i_interactive_objects_manager.h"

namespace scenarios::commands {

// Waits for a tap on one object; Undo stops listening.
class WaitForNpcClick final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<world::IInteractiveObjectsManager> InteractiveObjectsManager;

  explicit WaitForNpcClick(world::InteractiveObjectID idToClick);
  void Execute() override;
  void Undo() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  // Each call builds a new delegate from the same object and method; removal relies on it matching
  // the one that was added.
  world::IInteractiveObjectsManager::ClickHandler TapHandler() {
    return engine::MakeDelegate(this, &WaitForNpcClick::OnTap);
  }
  void OnTap();

  world::InteractiveObjectID _idToClick;
};

}  // namespace scenarios::commands
