/*
 * Casts a ray into the scene for each single tap and passes the hit to the tap processor on the
 * collider's node. The camera and the layer mask form one setting: SetCamera replaces both, and
 * ResetCamera restores both on injection and after each completed teleport.
 */
#include "world/input_3d_caster.h"

#include "engine/delegate.h"
#include "engine/node.h"
#include "engine/physics.h"
#include "engine/colliders.h"
#include "engine/render/layers.h"
#include "world/i_tap_processor.h"

namespace world {

void Input3dCaster::OnInjected() {
  if (GameInputMediator) GameInputMediator->OnSingleTap().Subscribe(engine::MakeDelegate(this, &Input3dCaster::OnTap));
  if (SceneManager)
    SceneManager->OnTeleportComplete().Subscribe(engine::MakeDelegate(this, &Input3dCaster::OnAnySceneLoaded));
  ResetCamera();
}

void Input3dCaster::OnDispose() {
  if (GameInputMediator)
    GameInputMediator->OnSingleTap().Unsubscribe(engine::MakeDelegate(this, &Input3dCaster::OnTap));
  if (SceneManager)
    SceneManager->OnTeleportComplete().Unsubscribe(engine::MakeDelegate(this, &Input3dCaster::OnAnySceneLoaded));
}

void Input3dCaster::ResetCamera() {
  _gameCamera = Camera;
  _layerMask = engine::LayerTable::GetMask({kClickLayer});
}

void Input3dCaster::SetCamera(engine::Camera& camera, int layerMask) {
  _gameCamera = engine::Ref<engine::Camera>::FromThis(&camera);
  _layerMask = layerMask;
}

void Input3dCaster::OnAnySceneLoaded(app::Teleport /*teleport*/) { ResetCamera(); }

void Input3dCaster::OnTap(glm::vec2 normPos) {
  // A camera given to SetCamera can be destroyed before the next reset; the injected one then
  // takes over.
  if (!_gameCamera.IsAlive()) _gameCamera = Camera;
  engine::Camera* camera = _gameCamera.Get();
  if (!camera) return;
  // Normalised taps and viewport points share the 0 to 1 range, so (0.5, 0.5) casts through the
  // middle of the view.
  const engine::Ray ray = camera->ViewportPointToRay({normPos.x, normPos.y, 0.f});
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->GetEngine(), ray, kMaxDistance, _layerMask, hit)) return;
  if (auto* processor = hit.collider->GetNode().GetComponent<ITapProcessor>()) processor->ProcessTap();
}

}  // namespace world
