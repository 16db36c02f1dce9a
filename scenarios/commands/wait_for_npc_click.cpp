/*
 * Adds a click listener for one object and stays unfinished until that object is clicked; Undo
 * removes the listener and raises nothing.
 */
#include "scenarios/commands/wait_for_npc_click.h"

#include "app/time/injected.h"

namespace scenarios::commands {

WaitForNpcClick::WaitForNpcClick(world::InteractiveObjectID idToClick) : _idToClick(idToClick) {}

void WaitForNpcClick::Execute() {
  app::Injected(InteractiveObjectsManager, "WaitForNpcClick", "InteractiveObjectsManager")
      .SubscribeClickListener(_idToClick, TapHandler());
}

void WaitForNpcClick::Undo() {
  app::Injected(InteractiveObjectsManager, "WaitForNpcClick", "InteractiveObjectsManager")
      .UnsubscribeClickListener(_idToClick, TapHandler());
}

void WaitForNpcClick::OnTap() {
  // Removed before done is raised, so that the steps which follow can use the same object without
  // this command still reacting to its taps.
  InteractiveObjectsManager->UnsubscribeClickListener(_idToClick, TapHandler());
  RaiseDone();
}

void WaitForNpcClick::DeclareDependencies(core::di::DependencySink& d) {
  d("InteractiveObjectsManager", InteractiveObjectsManager);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
