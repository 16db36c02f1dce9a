/*
 * Switches between a location and a shop interior while the screen is covered. A sequence stores
 * both cameras, shows the scene fade and waits for FadeComplete; its continuation then makes the
 * switch and hides the fade. Both directions share the stored cameras and the same fader event, so
 * StopWaiting clears either continuation before a new one is subscribed. Without a fader the
 * switch happens within the call itself.
 */
#include "shops/shop_enter_exit_controller.h"

#include <string>

#include "app/scenes/layers.h"
#include "engine/delegate.h"
#include "engine/node.h"
#include "world/player_spawn_point.h"

namespace shops {

ShopEnterExitController::ShopEnterExitController(std::shared_ptr<ui::FaderMediator> faderMediator,
                                                 std::shared_ptr<world::Input3dCaster> input3DCaster,
                                                 std::shared_ptr<world::CharacterControl> characterControl,
                                                 std::shared_ptr<app::PlayerSpawnModel> playerSpawnModel,
                                                 std::shared_ptr<ui::GuiControlsManager> guiControlsManager)
    : _guiControlsManager(std::move(guiControlsManager)),
      _faderMediator(std::move(faderMediator)),
      _input3DCaster(std::move(input3DCaster)),
      _characterControl(std::move(characterControl)),
      _playerSpawnModel(std::move(playerSpawnModel)) {}

// The fader is a singleton of the same container and may be gone first; nothing is unsubscribed then.
ShopEnterExitController::~ShopEnterExitController() = default;

// Removes both continuations, so callers needn't know which one, if either, is waiting.
void ShopEnterExitController::StopWaiting() {
  if (!_faderMediator) return;
  _faderMediator->FadeComplete().Unsubscribe(engine::MakeDelegate(this, &ShopEnterExitController::OnEnterFadeComplete));
  _faderMediator->FadeComplete().Unsubscribe(engine::MakeDelegate(this, &ShopEnterExitController::OnExitFadeComplete));
}

void ShopEnterExitController::RunEnterSequence(engine::Camera* mainCamera, engine::Camera* shopCamera,
                                               bool spawnNearShop) {
  // Held as references because a camera may be destroyed during the fade; Get then returns null
  // and that camera's step is skipped.
  _mainCamera = engine::Ref<engine::Camera>::FromThis(mainCamera);
  _shopCamera = engine::Ref<engine::Camera>::FromThis(shopCamera);
  _spawnNearShop = spawnNearShop;
  // Movement stops before the fade begins, not behind it, and returns only in RestoreOutside.
  if (_characterControl) _characterControl->CanMove(false);
  StopWaiting();
  if (!_faderMediator) {
    OnEnterFadeComplete();
    return;
  }
  _faderMediator->FadeComplete().Subscribe(engine::MakeDelegate(this, &ShopEnterExitController::OnEnterFadeComplete));
  _faderMediator->ShowFade(ui::FadeType::Scene);
}

void ShopEnterExitController::OnEnterFadeComplete() {
  if (_guiControlsManager) {
    _guiControlsManager->SetGuiControlsActive({}, false, true);
    // Must follow the call that switches the whole interface off; in the reverse order the
    // inventory button would vanish too.
    _guiControlsManager->SetGuiControlsActive(_nonHideableControls, true, false);
  }
  // The heroine is moved on entry, behind the covered screen, so she already stands at the door
  // when the shop is left. The first point with the matching name is used; without one she stays
  // where she was.
  if (_spawnNearShop && _playerSpawnModel && _characterControl) {
    for (const auto& ref : _playerSpawnModel->PlayerSpawnPoints) {
      world::PlayerSpawnPoint* point = ref.Get();
      if (!point || point->SpawnPointName != _mainShopTeleportName) continue;
      _characterControl->CharWorldPosition(point->GetTransform().GetPosition());
      break;
    }
  }
  // The continuation is meant for one fade; left subscribed, it would run the entry switch again
  // at the next completed fade.
  StopWaiting();
  if (engine::Camera* shop = _shopCamera.Get()) {
    if (_input3DCaster) _input3DCaster->SetCamera(*shop, app::Layers::UI3D.Mask());
    shop->GetNode().SetActive(true);
  }
  if (engine::Camera* main = _mainCamera.Get()) main->SetEnabled(false);
  if (_faderMediator) _faderMediator->HideFade();
}

void ShopEnterExitController::RunExitSequence(engine::Camera* mainCamera, engine::Camera* shopCamera) {
  _mainCamera = engine::Ref<engine::Camera>::FromThis(mainCamera);
  _shopCamera = engine::Ref<engine::Camera>::FromThis(shopCamera);
  StopWaiting();
  if (!_faderMediator) {
    OnExitFadeComplete();
    return;
  }
  _faderMediator->ShowFade(ui::FadeType::Scene);
  _faderMediator->FadeComplete().Subscribe(engine::MakeDelegate(this, &ShopEnterExitController::OnExitFadeComplete));
}

// Shared by the faded exit and LeaveAtOnce. Each step checks its own object, so a shop camera that
// is already gone doesn't keep the main camera and movement from coming back.
void ShopEnterExitController::RestoreOutside() {
  if (_guiControlsManager) _guiControlsManager->SetGuiControlsActive({}, true, true);
  if (_input3DCaster) _input3DCaster->ResetCamera();
  if (engine::Camera* shop = _shopCamera.Get()) shop->GetNode().SetActive(false);
  if (engine::Camera* main = _mainCamera.Get()) main->SetEnabled(true);
  if (_characterControl) _characterControl->CanMove(true);
}

void ShopEnterExitController::OnExitFadeComplete() {
  StopWaiting();
  RestoreOutside();
  if (_faderMediator) _faderMediator->HideFade();
}

void ShopEnterExitController::LeaveAtOnce(engine::Camera* mainCamera, engine::Camera* shopCamera) {
  _mainCamera = engine::Ref<engine::Camera>::FromThis(mainCamera);
  _shopCamera = engine::Ref<engine::Camera>::FromThis(shopCamera);
  // An entry still waiting for its fade would otherwise finish later, turning the main camera off
  // again after the heroine has left.
  StopWaiting();
  RestoreOutside();
}

}  // namespace shops
