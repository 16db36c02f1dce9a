#pragma once

#include <memory>
#include <vector>

#include "app/models/player_spawn_model.h"
#include "domain/ui/gui_control_id.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "ui/fader_mediator.h"
#include "ui/gui_controls_manager.h"
#include "world/character_control.h"
#include "world/input_3d_caster.h"

namespace shops {

// The fade around entering and leaving a walk-in shop: behind the covered screen the interface is reduced to
// the inventory button (or restored), the taps and the view switch between the location's main camera and
// the shop's own, and the heroine stops (or may walk again). The shop camera is switched by its node, the
// main camera by its component. Created by the shops manager.
class ShopEnterExitController {
 public:
  static constexpr const char* _mainShopTeleportName = "MainShopTeleport";

  ShopEnterExitController(std::shared_ptr<ui::FaderMediator> faderMediator,
                          std::shared_ptr<world::Input3dCaster> input3DCaster,
                          std::shared_ptr<world::CharacterControl> characterControl,
                          std::shared_ptr<app::PlayerSpawnModel> playerSpawnModel,
                          std::shared_ptr<ui::GuiControlsManager> guiControlsManager);
  ~ShopEnterExitController();
  ShopEnterExitController(const ShopEnterExitController&) = delete;
  ShopEnterExitController& operator=(const ShopEnterExitController&) = delete;

  void RunEnterSequence(engine::Camera* mainCamera, engine::Camera* shopCamera, bool spawnNearShop);
  void RunExitSequence(engine::Camera* mainCamera, engine::Camera* shopCamera);
  // Leaves at once, without a fade (a teleport out of the location): what the exit's continuation does,
  // and a continuation still waiting for its fade is dropped.
  void LeaveAtOnce(engine::Camera* mainCamera, engine::Camera* shopCamera);

 private:
  void OnEnterFadeComplete();
  void OnExitFadeComplete();
  void StopWaiting();
  void RestoreOutside();

  std::shared_ptr<ui::GuiControlsManager> _guiControlsManager;
  std::shared_ptr<ui::FaderMediator> _faderMediator;
  std::shared_ptr<world::Input3dCaster> _input3DCaster;
  std::shared_ptr<world::CharacterControl> _characterControl;
  std::shared_ptr<app::PlayerSpawnModel> _playerSpawnModel;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::Camera> _shopCamera;
  bool _spawnNearShop = false;
  std::vector<ui::GuiControlID> _nonHideableControls{ui::GuiControlID::InventoryButton};
};

}  // namespace shops
