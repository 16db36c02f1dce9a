/*
 * Follows the character's position and switches between two shadow nodes with the light cycle.
 * OnStart limits both projectors to one layer, subscribes to the cycle and calls ChangeShadows
 * once, so the nodes match the current cycle before any change is raised.
 */
#include "world/camera_shadow_projector.h"

#include "engine/delegate.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/render/layers.h"
#include "engine/render/shadow_projector.h"
#include "engine/transform.h"

namespace world {

void CameraShadowProjector::DeclareFields(engine::FieldSink& f) {
  f("_dayShadow", _dayShadow);
  f("_nightShadow", _nightShadow);
  core::di::SceneObject::DeclareFields(f);
}

void CameraShadowProjector::OnStart() {
  const int mask = engine::LayerTable::GetMask({kHeroineLayer});
  for (const auto& shadow : {_dayShadow, _nightShadow}) {
    // Either node may be missing or have no projector; it is then skipped.
    engine::Node* node = shadow.Get();
    if (auto* projector = node ? node->GetComponent<engine::ShadowProjector>() : nullptr) projector->cullingMask = mask;
  }
  if (!DayLightController) return;
  DayLightController->OnLightCycleChanged.Subscribe(engine::MakeDelegate(this, &CameraShadowProjector::ChangeShadows));
  subscribed_ = true;
  ChangeShadows();
}

void CameraShadowProjector::ChangeShadows() {
  if (!DayLightController) return;
  const bool night = DayLightController->LightCycle() == app::LightCycle::Night;
  if (engine::Node* day = _dayShadow.Get()) day->SetActive(!night);
  if (engine::Node* nightShadow = _nightShadow.Get()) nightShadow->SetActive(night);
}

void CameraShadowProjector::LateUpdate() {
  // With no live agent registered CharWorldPosition gives the zero vector, so the shadow then goes
  // to the world origin.
  if (CharacterControl) GetTransform().SetPosition(CharacterControl->CharWorldPosition());
}

void CameraShadowProjector::OnDestroy() {
  // Set just after subscribing, so a component that never got that far has nothing to undo.
  if (subscribed_ && DayLightController)
    DayLightController->OnLightCycleChanged.Unsubscribe(
        engine::MakeDelegate(this, &CameraShadowProjector::ChangeShadows));
}

}  // namespace world
