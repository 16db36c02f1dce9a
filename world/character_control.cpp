/*
 * Does two jobs: steers the registered player agent from the input events, and puts collected
 * things into the inventory. Press and drag go through Steer and release through Stop, both of
 * which do nothing while _canMove is false or no agent lives. Collect either adds the item and
 * raises the success event, raises the failure event, or, when the inventory is full, parks the
 * item and offers to buy room. The answer to that purchase comes back through two events that are
 * listened to just while it is pending.
 */
#include "world/character_control.h"

#include <cmath>

#include "engine/delegate.h"
#include "engine/log.h"
#include "engine/vector_math.h"
#include "toolkit/float_math.h"

namespace world {
namespace {

using collecting::CollectableType;
using collecting::ToolType;

using toolkit::kDegreesToRadians;

}  // namespace

void CharacterControl::OnInjected() {
  input_ = GameUiInput;
  if (input_) {
    input_->OnPressDown().Subscribe(engine::MakeDelegate(this, &CharacterControl::OnPressDown));
    input_->OnPressUp().Subscribe(engine::MakeDelegate(this, &CharacterControl::OnPressUp));
    input_->OnDrag().Subscribe(engine::MakeDelegate(this, &CharacterControl::OnDrag));
    input_->OnApplicationFocus().Subscribe(engine::MakeDelegate(this, &CharacterControl::OnApplicationFocus));
  }
  // Kept so that OnDispose unsubscribes from this very object, whatever the public field holds by
  // then.
  scenes_ = SceneManager;
  if (scenes_) scenes_->OnTeleportComplete().Subscribe(engine::MakeDelegate(this, &CharacterControl::OnTeleportComplete));
}

void CharacterControl::OnDispose() {
  if (scenes_)
    scenes_->OnTeleportComplete().Unsubscribe(engine::MakeDelegate(this, &CharacterControl::OnTeleportComplete));
  if (input_)
    input_->OnApplicationFocus().Unsubscribe(engine::MakeDelegate(this, &CharacterControl::OnApplicationFocus));
  // A purchase may still be pending; its answer must not reach a disposed object.
  ListenToThePurchase(false);
}

void CharacterControl::Register(const engine::Ref<IPlayerAgent>& agent) {
  IPlayerAgent* body = agent.Get();
  if (!body) return;
  // A second heroine of the same location replaces the first; the first no longer reports here.
  if (_playerAgent.WasAssigned() && !(_playerAgent == agent)) Unregister(_playerAgent);
  body->Moved().Subscribe(engine::MakeDelegate(this, &CharacterControl::OnMoved));
  body->Stopped().Subscribe(engine::MakeDelegate(this, &CharacterControl::OnStopped));
  _playerAgent = agent;
  body->CutPlantProgressComplete().Subscribe(engine::MakeDelegate(this, &CharacterControl::OnCutPlantProgressComplete));
}

void CharacterControl::Unregister(const engine::Ref<IPlayerAgent>& agent) {
  if (!agent.WasAssigned()) return;
  // The movement events are dropped for whichever agent was passed, even if it is not the one
  // being steered.
  if (IPlayerAgent* body = agent.Get()) {
    body->Moved().Unsubscribe(engine::MakeDelegate(this, &CharacterControl::OnMoved));
    body->Stopped().Unsubscribe(engine::MakeDelegate(this, &CharacterControl::OnStopped));
  }
  // Another point's heroine (destroyed late, or one of several) leaves the steered one alone.
  if (!(_playerAgent == agent)) return;
  if (IPlayerAgent* current = _playerAgent.Get()) {
    current->CutPlantProgressComplete().Unsubscribe(
        engine::MakeDelegate(this, &CharacterControl::OnCutPlantProgressComplete));
  }
  // From here on steering does nothing until another agent registers.
  _playerAgent.Reset();
}

bool CharacterControl::HasAnyAgentregistered() const { return _playerAgent.IsAlive(); }

glm::vec3 CharacterControl::CharWorldPosition() const {
  IPlayerAgent* body = _playerAgent.Get();
  // The zero vector stands for no agent, so callers cannot tell it from an agent at the origin;
  // HasAnyAgentregistered can.
  return body ? body->CurrentWorldPosition() : glm::vec3(0.f);
}

void CharacterControl::CharWorldPosition(const glm::vec3& position) {
  if (IPlayerAgent* body = _playerAgent.Get()) body->CurrentWorldPosition(position);
}

glm::vec2 CharacterControl::TransConvertMoveDirection(glm::vec2 screenPoint, float cameraYaw) {
  const float theta = cameraYaw * kDegreesToRadians;
  const glm::vec2 d = engine::Normalized(screenPoint - glm::vec2(0.5f, 0.5f));
  const float c = std::cos(theta);
  const float s = std::sin(theta);
  // Turns the screen direction by the camera's yaw. A point straight above the centre, (0.5, 1),
  // gives d = (0, 1); with yaw 0 it stays (0, 1), with yaw 90 it becomes (1, 0).
  return engine::Normalized(glm::vec2(d.x * c + d.y * s, d.y * c - d.x * s));
}

void CharacterControl::Steer(glm::vec2 position) {
  IPlayerAgent* body = _playerAgent.Get();
  if (!_canMove || !body) return;
  // The direction is set before the movement is switched on, so she does not set off in the old
  // one. It has been normalised, so the finger's distance from the centre plays no part.
  body->MoveDirection(TransConvertMoveDirection(position, body->CameraYRotation()));
  body->Move(true);
}

void CharacterControl::Stop() {
  IPlayerAgent* body = _playerAgent.Get();
  if (!_canMove || !body) return;
  body->Move(false);
}

void CharacterControl::OnPressDown(glm::vec2 position) { Steer(position); }

// The step is ignored: what steers is where the finger is relative to the screen's centre, not how
// it moved.
void CharacterControl::OnDrag(glm::vec2 /*delta*/, glm::vec2 position) { Steer(position); }

void CharacterControl::OnPressUp(glm::vec2 /*position*/) { Stop(); }

void CharacterControl::OnApplicationFocus(bool hasFocus) {
  // Coming back: a drag cut off by leaving the game must not keep her walking.
  if (hasFocus) Stop();
}

// A finished teleport releases the lock even if SwitchMoveMode had set it.
void CharacterControl::OnTeleportComplete(app::Teleport /*teleport*/) { _canMove = true; }

void CharacterControl::SwitchMoveMode(bool stop) {
  if (stop) {
    // Must precede the lock, because Stop does nothing once _canMove is false and she would walk
    // on.
    Stop();
    _canMove = false;
  } else {
    _canMove = true;
  }
}

void CharacterControl::ShowCutPlantProgress() {
  if (IPlayerAgent* body = _playerAgent.Get()) body->ShowCutPlantProgress();
}

void CharacterControl::CollectFamiliar(const std::string& name, std::int32_t stars) {
  Collect(name, stars, CollectableType::Familiar);
}

void CharacterControl::CollectPlant(const std::string& name, std::int32_t stars) {
  Collect(name, stars, CollectableType::Plant);
}

std::string CharacterControl::ItemOf(const std::string& name, std::int32_t stars, CollectableType type) const {
  const app::CollectibleGroup* group = CollectableGroupsDB ? CollectableGroupsDB->GetByID(name) : nullptr;
  // Plants use two entries: 4 stars take index 1, any other count index 0. Familiars have one
  // entry per star, so 3 stars take index 2.
  const std::int32_t index = type == CollectableType::Plant ? (stars == 4 ? 1 : 0) : stars - 1;
  // Zero stars would give a familiar index -1; the stars test catches that before the list is
  // read.
  if (!group || stars <= 0 || index >= static_cast<std::int32_t>(group->ItemsId.size())) {
    engine::Log::Error("[CharacterControl] Can't collect " + name + " with " + std::to_string(stars) + " stars");
    return {};
  }
  return group->ItemsId[static_cast<std::size_t>(index)];
}

void CharacterControl::Collect(const std::string& name, std::int32_t stars, CollectableType type) {
  // An item parked by an earlier attempt is forgotten first, so it cannot be mistaken for this
  // one.
  if (PermomentCollectModel) PermomentCollectModel->ClearPermomentItem();
  const std::string item = ItemOf(name, stars, type);
  if (item.empty()) {
    CollectedCardFailed.Raise();
    return;
  }
  if (!PlayerItemsModel) {
    engine::Log::Error("[CharacterControl] No inventory to collect " + name + " into");
    CollectedCardFailed.Raise();
    return;
  }
  app::ILimitedItemCollection& inventory = PlayerItemsModel->Inventory();
  // Asked before anything changes, so a full inventory costs no tool charge and adds no entry to
  // the collection.
  if (!inventory.CanAdd(item)) {
    OfferMoreRoom(name, stars, type);
    return;
  }
  ListenToThePurchase(false);
  inventory.Add(item, 1);
  if (CollectionsModel && CollectionsModel->Pedia()) CollectionsModel->Pedia()->Add(name, stars);
  if (ChargeToolsModel)
    ChargeToolsModel->RemoveDeltaCharge(type == CollectableType::Plant ? ToolType::ShovelCharge : ToolType::CameraCharge);
  // Raised last, so listeners find the inventory, the collection and the tool charge already
  // updated.
  CollectedCardSucccess.Raise(type, name, stars);
}

void CharacterControl::OfferMoreRoom(const std::string& name, std::int32_t stars, CollectableType type) {
  // Parked before the alert appears, so the item is known while the player decides; Fail clears it
  // again.
  if (PermomentCollectModel) PermomentCollectModel->SetItemToPermomentModel(name, stars, type);
  const std::string price =
      std::to_string(InventoryIncresable ? InventoryIncresable->GetIncreaseInventoryPrice() : std::int32_t{0});
  if (!AllertHelper) {
    engine::Log::Error("[CharacterControl] No alerts: the inventory is full and " + name + " is dropped");
    Fail();
    return;
  }
  AllertHelper->ShowInventoryAllert(
      price,
      [this] {
        // Listening starts before the request, so an answer raised within the call itself is
        // heard.
        ListenToThePurchase(true);
        if (PlayerItemsModel) PlayerItemsModel->IncreaseInventoryCapacity(kInventoryStep, true, true);
      },
      [this] { Fail(); });
}

void CharacterControl::ListenToThePurchase(bool listen) {
  if (!PlayerItemsModel) return;
  auto failed = engine::MakeDelegate(this, &CharacterControl::OnIncreaseFailed);
  auto succeeded = engine::MakeDelegate(this, &CharacterControl::OnIncreaseSuccess);
  // Unsubscribing first, even when about to listen, keeps repeated calls from stacking up
  // subscriptions and handling one answer twice.
  PlayerItemsModel->IncreaseFailed().Unsubscribe(failed);
  PlayerItemsModel->IncreaseSuccess().Unsubscribe(succeeded);
  if (!listen) return;
  PlayerItemsModel->IncreaseFailed().Subscribe(failed);
  PlayerItemsModel->IncreaseSuccess().Subscribe(succeeded);
}

void CharacterControl::OnIncreaseFailed() {
  // Done before the failure is raised: a listener may start another collection and purchase, whose
  // fresh subscription would otherwise be removed here.
  ListenToThePurchase(false);
  Fail();
}

// Just ends the listening: no collected event is raised here and the parked item stays in its
// model.
void CharacterControl::OnIncreaseSuccess(std::int32_t /*capacity*/) { ListenToThePurchase(false); }

void CharacterControl::Fail() {
  if (PermomentCollectModel) PermomentCollectModel->ClearPermomentItem();
  CollectedCardFailed.Raise();
}

}  // namespace world
