#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "app/items/collectable_groups_db.h"
#include "app/models/collections_model.h"
#include "app/models/inventory_incresable.h"
#include "app/models/permoment_collect_model.h"
#include "app/models/player_items_model.h"
#include "app/scenes/scene_manager.h"
#include "app/state/teleport.h"
#include "domain/collecting/collectable_type.h"
#include "domain/collecting/i_charge_tools_model.h"
#include "core/di/injectable.h"
#include "domain/world/i_character_control.h"
#include "engine/event.h"
#include "engine/object.h"
#include "domain/ui/i_allert_helper.h"
#include "world/game_input_mediator.h"
#include "world/player_agent.h"

namespace world {

// The one long-lived owner of the heroine as the rest of the game sees her. The loaded location's spawn point
// registers her agent here; presses and drags of the touch panel steer her (while CanMove); everyone asks here
// where she is; and a photographed familiar or a cut plant is put into the inventory and the encyclopedia here,
// spending one use of its tool, or waits as the pending card while the player is offered more room.
// Container singleton; main thread.
class CharacterControl : public core::di::Injectable, public core::di::IDependent, public ICharacterControl {
 public:
  static constexpr std::int32_t kInventoryStep = 8;

  engine::Event<> PlayerMoved;
  engine::Event<> PlayerStopped;
  engine::Event<> CutPlantProgressComplete;
  // (type, group name, stars): the card is in the inventory and the encyclopedia.
  engine::Event<collecting::CollectableType, std::string, std::int32_t> CollectedCardSucccess;
  engine::Event<> CollectedCardFailed;

  std::shared_ptr<world::GameInputMediator> GameUiInput;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<app::CollectionsModel> CollectionsModel;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<ui::IAllertHelper> AllertHelper;
  std::shared_ptr<app::PermomentCollectModel> PermomentCollectModel;
  std::shared_ptr<app::InventoryIncresable> InventoryIncresable;
  std::shared_ptr<app::ISceneManager> SceneManager;
  std::shared_ptr<collecting::IChargeToolsModel> ChargeToolsModel;

  CharacterControl() = default;
  CharacterControl(const CharacterControl&) = delete;
  CharacterControl& operator=(const CharacterControl&) = delete;

  // Listens to the touch panel's presses, drags and focus, then to the end of every teleport.
  void OnInjected() override;
  void OnDispose() override;

  // An unset handle does nothing. Otherwise the agent becomes the current one (a former one is let go
  // first) and its reports are passed on.
  void Register(const engine::Ref<IPlayerAgent>& agent);
  // An unset handle does nothing. The given agent's reports are no longer passed on; the current agent is
  // forgotten only when it is the given one.
  void Unregister(const engine::Ref<IPlayerAgent>& agent);
  // An agent is stored and its object still lives.
  bool HasAnyAgentregistered() const;
  // The current agent's world position, zero without one; a write without one does nothing.
  glm::vec3 CharWorldPosition() const override;
  void CharWorldPosition(const glm::vec3& position);

  bool CanMove() const { return _canMove; }
  void CanMove(bool value) { _canMove = value; }
  // Stop: the heroine stops as on a press-up, then steering is off. Otherwise steering is on.
  void SwitchMoveMode(bool stop);
  void ShowCutPlantProgress();

  // The group's item for the star level into the inventory, the encyclopedia entry, one camera charge and
  // CollectedCardSucccess; a full inventory makes the card pending and offers more room.
  void CollectFamiliar(const std::string& name, std::int32_t stars) override;
  // The same for a plant: the 4-star item for 4 stars, else the ordinary one; one sickle charge.
  void CollectPlant(const std::string& name, std::int32_t stars) override;

  // The walking direction on the ground for a normalised screen point, as seen from a camera of that yaw.
  static glm::vec2 TransConvertMoveDirection(glm::vec2 screenPoint, float cameraYaw);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("GameUiInput", GameUiInput);
    d("CollectableGroupsDB", CollectableGroupsDB);
    d("CollectionsModel", CollectionsModel);
    d("PlayerItemsModel", PlayerItemsModel);
    d("AllertHelper", AllertHelper);
    d("PermomentCollectModel", PermomentCollectModel);
    d("InventoryIncresable", InventoryIncresable);
    d("SceneManager", SceneManager);
    d("ChargeToolsModel", ChargeToolsModel);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  void OnMoved() { PlayerMoved.Raise(); }
  void OnStopped() { PlayerStopped.Raise(); }
  void OnCutPlantProgressComplete() { CutPlantProgressComplete.Raise(); }
  void OnPressDown(glm::vec2 position);
  void OnDrag(glm::vec2 delta, glm::vec2 position);
  void OnPressUp(glm::vec2 position);
  void OnApplicationFocus(bool hasFocus);
  void OnTeleportComplete(app::Teleport teleport);
  void Steer(glm::vec2 position);
  void Stop();

  void Collect(const std::string& name, std::int32_t stars, collecting::CollectableType type);
  // The item id of the group for the star level; empty, with the error line, when there is none.
  std::string ItemOf(const std::string& name, std::int32_t stars, collecting::CollectableType type) const;
  void OfferMoreRoom(const std::string& name, std::int32_t stars, collecting::CollectableType type);
  void OnIncreaseFailed();
  void OnIncreaseSuccess(std::int32_t capacity);
  // The purchase handlers are added at most once and taken off as soon as the purchase ends either way.
  void ListenToThePurchase(bool listen);
  void Fail();

  engine::Ref<IPlayerAgent> _playerAgent;
  bool _canMove = false;
  // The stores the handlers were added to, left again by OnDispose.
  std::shared_ptr<world::GameInputMediator> input_;
  std::shared_ptr<app::ISceneManager> scenes_;
};

}  // namespace world
