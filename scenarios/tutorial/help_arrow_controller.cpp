/*
 * Combines a stored wish (enabled, object id) with the manager's current objects into a visible
 * flag and a target. Enabling, disabling, injection and registration changes all end in
 * ResearchTargets, so the flag is set in one place.
 */
#include "scenarios/tutorial/help_arrow_controller.h"

namespace scenarios {

void HelpArrowController::OnInjected() {
  if (!InteractiveObjectsManager) return ResearchTargets();
  // The handler is kept because OnDispose needs the same one to unsubscribe.
  researchHandler_ = engine::MakeDelegate(this, &HelpArrowController::ResearchTargets);
  InteractiveObjectsManager->OnRegisteredNpcChanged().Subscribe(researchHandler_);
  ResearchTargets();
}

void HelpArrowController::OnDispose() {
  if (InteractiveObjectsManager && researchHandler_)
    InteractiveObjectsManager->OnRegisteredNpcChanged().Unsubscribe(researchHandler_);
  researchHandler_ = nullptr;
}

void HelpArrowController::EnableArrow(world::InteractiveObjectID interactiveObject) {
  _arrowEnabled = true;
  _interactiveObjectIDSelected = interactiveObject;
  ResearchTargets();
}

void HelpArrowController::DisableArrow() {
  _arrowEnabled = false;
  ResearchTargets();
}

void HelpArrowController::ResearchTargets() {
  glm::vec3 position{0.f};
  // Not found: hidden, and the last target stays what the view reads.
  const bool found = _arrowEnabled && InteractiveObjectsManager &&
                     InteractiveObjectsManager->GetNpcPositionOrTeleportIfExists(_interactiveObjectIDSelected, position);
  if (found) _calculatedTarget = position;
  _arrowShouldShown = found;
  // Raised last, since listeners read the flag and target back, and raised even when neither
  // changed.
  onEnableChanged_.Raise();
}

}  // namespace scenarios
