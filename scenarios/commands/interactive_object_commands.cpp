/*
 * Both commands act through the injected objects manager and finish at once, raising Done before
 * Execute returns. They keep only the object's id and a flag, and hold no pointer to the object
 * itself, so the manager resolves the id at each call.
 */
#include "scenarios/commands/interactive_object_commands.h"

#include "app/time/injected.h"

namespace scenarios::commands {

SetVisibleInteractiveObjectCommand::SetVisibleInteractiveObjectCommand(world::InteractiveObjectID interactiveObjectId,
                                                                       bool visible)
    : _interactiveObjectId(interactiveObjectId), _visible(visible) {}

void SetVisibleInteractiveObjectCommand::Execute() {
  app::Injected(InteractiveObjectsManager, "SetVisibleInteractiveObjectCommand", "InteractiveObjectsManager")
      .SetIsVisible(_interactiveObjectId, _visible);
  RaiseDone();
}

// Works from the constructor's flag alone, so it needs no earlier Execute. The previous visibility
// is not recorded: a command made with visible = true hides the object on Undo, even if it was
// already shown before Execute.
void SetVisibleInteractiveObjectCommand::Undo() {
  app::Injected(InteractiveObjectsManager, "SetVisibleInteractiveObjectCommand", "InteractiveObjectsManager")
      .SetIsVisible(_interactiveObjectId, !_visible);
}

void SetVisibleInteractiveObjectCommand::DeclareDependencies(core::di::DependencySink& d) {
  d("InteractiveObjectsManager", InteractiveObjectsManager);
  Injectable::DeclareDependencies(d);
}

SetLocationUgradeViewCommand::SetLocationUgradeViewCommand(world::InteractiveObjectID interactiveObjectId,
                                                           bool ignoreDistance)
    : _interactiveObjectId(interactiveObjectId), _ignoreDistance(ignoreDistance) {}

// Done follows as soon as ForceClick returns; the command does not wait for the player to close
// whatever the click opened.
void SetLocationUgradeViewCommand::Execute() {
  app::Injected(InteractiveObjectsManager, "SetLocationUgradeViewCommand", "InteractiveObjectsManager")
      .ForceClick(_interactiveObjectId, _ignoreDistance);
  RaiseDone();
}

void SetLocationUgradeViewCommand::DeclareDependencies(core::di::DependencySink& d) {
  d("InteractiveObjectsManager", InteractiveObjectsManager);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
