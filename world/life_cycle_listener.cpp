/*
 * Follows the light phase: it subscribes once injected, applies the current phase at once, since
 * the event reports only later changes, and unsubscribes on destruction with a matching delegate.
 */
#include "world/life_cycle_listener.h"

#include "engine/delegate.h"
#include "engine/field_binder.h"
#include "engine/node.h"

namespace world {

void LifeCycleListener::DeclareFields(engine::FieldSink& f) {
  f("_cyclesToEnable", _cyclesToEnable);
  f("_objectsToSetEnabled", _objectsToSetEnabled);
  core::di::SceneObject::DeclareFields(f);
}

void LifeCycleListener::OnInjected() {
  if (!DayLightController) return;
  DayLightController->OnLightCycleChanged.Subscribe(engine::MakeDelegate(this, &LifeCycleListener::TimeChanged));
  TimeChanged();
}

void LifeCycleListener::TimeChanged() {
  if (!DayLightController || _objectsToSetEnabled.empty()) return;
  const app::LightCycle phase = DayLightController->LightCycle();
  // On when the mask holds the phase's bits: with mask 1 + 4, phase 4 gives 4 == 4, on, and phase
  // 2 gives 0, off.
  const bool active = (_cyclesToEnable & phase) == phase;
  for (const auto& object : _objectsToSetEnabled)
    if (engine::Node* node = object.Get()) node->SetActive(active);
}

void LifeCycleListener::OnDestroy() {
  if (DayLightController)
    DayLightController->OnLightCycleChanged.Unsubscribe(engine::MakeDelegate(this, &LifeCycleListener::TimeChanged));
}

}  // namespace world
