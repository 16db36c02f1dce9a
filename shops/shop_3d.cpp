/*
 * Runs a shop interior from start to destruction: it collects the booths, registers itself and
 * them with the shops manager, moves the shop camera and turns taps into events. A booth tap
 * passes through CameraZoomIn to GlideTo, and SlotClicked follows once the move has finished;
 * _zooming covers that time and blocks another zoom. The searches work on _slots, while the
 * teardown uses _registeredSlots.
 */
#include "shops/shop_3d.h"

#include <algorithm>
#include <string>

#include "core/enum_info.h"
#include "domain/collecting/charge_tools_state.h"
#include "engine/delegate.h"
#include "engine/engine.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/templates.h"
#include "engine/tween/tween_manager.h"
#include "engine/world.h"
#include "shops/shops_manager.h"

namespace shops {

void Shop3D::DeclareFields(engine::FieldSink& f) {
  f("_shopID", _shopID);
  f("_booth", _booth);
  f("_camera", _camera);
  f("_cameraPosition", _cameraPosition);
  f("_characterSpawnPoint", _characterSpawnPoint);
  f("_sell", _sell);
  f("_hardShopTapObject", _hardShopTapObject);
  f("_hardShopDisabled", _hardShopDisabled);
  f("_hardShopEnabled", _hardShopEnabled);
  f("_slotsParent", _slotsParent);
  core::di::SceneObject::DeclareFields(f);
}

void Shop3D::DeclareDependencies(core::di::DependencySink& d) {
  d("ShopsManager", ShopsManager);
  d("ShopsDb", ShopsDb);
  d("QuestScenarioRunner", QuestScenarioRunner);
  core::di::SceneObject::DeclareDependencies(d);
}

bool Shop3D::HasSceneData() const {
  // Only the first missing field is named, in the order camera, overview pose, spawn point.
  const char* missing = !_camera ? "_camera" : !_cameraPosition ? "_cameraPosition"
                        : !_characterSpawnPoint                 ? "_characterSpawnPoint"
                                                                : nullptr;
  if (!missing) return true;
  engine::Log::Error("[Shop3D] Shop " + std::string(core::EnumName(_shopID)) + " (" + GetNode().GetName() +
                     ") has no " + missing + "; it is not registered");
  return false;
}

void Shop3D::OnStart() {
  // Stopping here leaves _registered and _listening false, so OnDestroy finds no registration or
  // tap handlers to undo.
  if (!HasSceneData()) return;
  _slots.clear();
  if (engine::Node* parent = _slotsParent.Get()) {
    for (int i = 0; i < parent->GetChildCount(); ++i) {
      engine::Node* child = parent->GetChild(i);
      // A booth hidden at this moment, itself or through a parent, is not collected, and showing
      // it later does not add it.
      if (!child->ActiveInHierarchy()) continue;
      if (ShopSlot* slot = child->GetComponent<ShopSlot>()) _slots.push_back(engine::Ref<ShopSlot>::FromThis(slot));
    }
  }
  // The shop camera stays off until the enter sequence switches its node on.
  _camera->GetNode().SetActive(false);
  ListenToTaps(true);
  if (!ShopsManager) return;
  _registered = ShopsManager->RegisterShop(*this);
  // When the manager refuses the shop, its booths are neither registered nor tappable, though the
  // two tap targets above stay connected.
  if (!_registered) return;
  for (const auto& ref : _slots) {
    ShopSlot* slot = ref.Get();
    ShopsManager->RegisterShopSlot(*slot);
    slot->Tapped.Subscribe(engine::MakeDelegate(this, &Shop3D::CameraZoomIn));
    _registeredSlots.push_back(slot);
  }
  // Called last, so the manager already knows the shop and its collected booths at this point.
  ShopsManager->OnFinishShopRegistration(*this);
}

void Shop3D::OnDestroy() {
  ListenToTaps(false);
  // A running move holds a completion callback with this shop's address, so it must end before the
  // shop is gone.
  if (engine::Camera* camera = _camera.Get()) GetEngine().GetTweens().KillTweensOf(camera->GetTransform());
  if (!_registered || !ShopsManager) return;
  _registered = false;
  ShopsManager->UnregisterShop(*this);
  // The booths' memory lasts until the end of the frame that destroys them with the interior.
  for (ShopSlot* slot : _registeredSlots) {
    ShopsManager->UnregisterShopSlot(*slot);
    slot->Tapped.Unsubscribe(engine::MakeDelegate(this, &Shop3D::CameraZoomIn));
  }
  _registeredSlots.clear();
}

// Both tap targets are removed on destroy: a processor that outlives the shop must not call into it.
void Shop3D::ListenToTaps(bool subscribe) {
  // A repeated call with the same value does nothing, which lets OnDestroy call this even if
  // OnStart stopped early.
  if (_listening == subscribe) return;
  _listening = subscribe;
  const engine::EventWiring wire(subscribe);
  wire(_sell, &world::ActionTapProcessor::OnTap, engine::MakeDelegate(this, &Shop3D::OnSellTapped));
  wire(_hardShopTapObject, &world::ActionTapProcessor::OnTap, engine::MakeDelegate(this, &Shop3D::OnHardShopTapped));
}

void Shop3D::OnSellTapped(engine::Node&) { SellClicked.Raise(); }

void Shop3D::OnHardShopTapped(engine::Node&) { HardShopClicked.Raise(); }

void Shop3D::Enter(const engine::Node& characterPrefab, std::int32_t shopLevel) {
  // Entering again replaces the earlier figure, so two copies don't stand at the spawn point.
  if (engine::Node* previous = _character.Get()) engine::Destroy(previous);
  _character = {};
  if (engine::Transform* spawn = _characterSpawnPoint.Get()) {
    if (engine::Node* copy = engine::Instantiate(characterPrefab, &spawn->GetNode()))
      _character = engine::Ref<engine::Node>::FromThis(copy);
  }
  // Must be stored before the next call, which ends in RefreshBooth and reads the level from this
  // field.
  _shopLevel = shopLevel;
  SetHardShopElementsActive(IsHardShopActive(shopLevel));
}

bool Shop3D::IsHardShopActive(std::int32_t shopLevel) const {
  const ShopUpgradeDefinition* record = ShopsDb ? ShopsDb->GetShopUpgradesData(_shopID) : nullptr;
  // Without a database or a record the corner stays closed. With a requirement of 3, level 2 is
  // too low and level 3 is enough.
  if (!record || shopLevel < record->HardShopLevelRequirement()) return false;
  // For other shops the level alone decides; the main shop also needs the camera charge tutorial
  // passed, and without a scenario runner its corner stays closed.
  if (_shopID != ShopID::Main) return true;
  return QuestScenarioRunner && QuestScenarioRunner->IsChargeToolTutorialPassed(collecting::ToolType::CameraCharge);
}

void Shop3D::SetHardShopElementsActive(bool isActive) {
  if (world::ActionTapProcessor* corner = _hardShopTapObject.Get()) corner->GetNode().SetActive(isActive);
  if (engine::Node* enabled = _hardShopEnabled.Get()) enabled->SetActive(isActive);
  if (engine::Node* disabled = _hardShopDisabled.Get()) disabled->SetActive(!isActive);
  RefreshBooth();
}

void Shop3D::RefreshBooth() {
  if (Shop3DBooth* booth = _booth.Get()) booth->Refresh(_shopLevel, true);
}

void Shop3D::GlideTo(const engine::Transform& pose, bool reportSlot, std::int32_t slotID) {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  engine::TweenManager& tweens = GetEngine().GetTweens();
  engine::Transform& placement = camera->GetTransform();
  auto move = tweens.Move(placement, pose.GetPosition(), SlotZoomDuration);
  // The move and the rotation run side by side for the same duration. Only the move carries the
  // callback, so one glide raises SlotClicked once.
  if (reportSlot) {
    move.OnComplete([this, slotID] {
      // Cleared before the event, so a listener may start the next zoom from its handler.
      _zooming = false;
      SlotClicked.Raise(slotID);
    });
  }
  tweens.Rotate(placement, pose.GetEulerAngles(), SlotZoomDuration);
}

void Shop3D::CameraZoomIn(std::int32_t slotID) {
  if (_zooming) return;
  ShopSlot* slot = FindSlot(slotID);
  if (!slot) return;
  engine::Transform* pose = slot->SlotCameraPosition();
  // Checked before _zooming is set: GlideTo returns without a tween when the camera is absent, and
  // the flag would then stay true and block later zooms.
  if (!pose || !_camera) return;
  _zooming = true;
  GlideTo(*pose, true, slotID);
}

void Shop3D::CameraZoomOut() {
  // This glide neither sets _zooming nor raises SlotClicked; the 0 is a filler id that is not
  // used.
  if (engine::Transform* overview = _cameraPosition.Get()) GlideTo(*overview, false, 0);
}

void Shop3D::StopCameraAtOverview() {
  // Cleared by hand, because the killed move is not relied on to run the callback that normally
  // clears it.
  _zooming = false;
  engine::Camera* camera = _camera.Get();
  engine::Transform* overview = _cameraPosition.Get();
  if (!camera) return;
  GetEngine().GetTweens().KillTweensOf(camera->GetTransform());
  if (!overview) return;
  camera->GetTransform().SetPosition(overview->GetPosition());
  camera->GetTransform().SetRotation(overview->GetRotation());
}

ShopSlot* Shop3D::FindSlot(std::int32_t slotID) const {
  for (const auto& ref : _slots)
    if (ShopSlot* slot = ref.Get(); slot && slot->SlotID() == slotID) return slot;
  return nullptr;
}

std::vector<ShopSlot*> Shop3D::ActiveSlots() const {
  std::vector<ShopSlot*> active;
  for (const auto& ref : _slots) {
    ShopSlot* slot = ref.Get();
    // The result keeps the order of the children under the slots parent, and that order decides
    // what counts as left and right when stepping.
    if (slot && slot->GetNode().ActiveSelf() && slot->IsActive()) active.push_back(slot);
  }
  return active;
}

std::int32_t Shop3D::GetActiveShopSlotsCount() const { return static_cast<std::int32_t>(ActiveSlots().size()); }

void Shop3D::SelectNextActiveSlotIfAvailable(std::int32_t selectedSlotID, bool iterateLeft) {
  if (_zooming) return;
  const std::vector<ShopSlot*> candidates = ActiveSlots();
  const int count = static_cast<int>(candidates.size());
  if (count < 2) {
    CameraZoomOut();
    return;
  }
  int index = -1;
  // The selected booth may have dropped out of the candidates, for example once it no longer holds
  // a ware; index then stays -1.
  if (ShopSlot* current = FindSlot(selectedSlotID)) {
    auto at = std::find(candidates.begin(), candidates.end(), current);
    if (at != candidates.end()) index = static_cast<int>(at - candidates.begin());
  }
  // With three candidates, left from 0 wraps to 2 and right from 2 wraps to 0. Without a current
  // position, left starts at the last one and right at the first.
  if (index < 0)
    index = iterateLeft ? count - 1 : 0;
  else
    index = iterateLeft ? (index == 0 ? count - 1 : index - 1) : (index == count - 1 ? 0 : index + 1);
  CameraZoomIn(candidates[static_cast<std::size_t>(index)]->SlotID());
}

}  // namespace shops
