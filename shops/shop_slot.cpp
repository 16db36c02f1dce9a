/*
 * Connects a booth's tap zone to its Tapped event and swaps the model standing in it. OnStart
 * subscribes to the zone and OnDestroy unsubscribes, both through Listen; a tap goes out as the
 * slot's id while _isActive is set.
 */
#include "shops/shop_slot.h"

#include <glm/glm.hpp>

#include "engine/delegate.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/world.h"

namespace shops {

void ShopSlot::DeclareFields(engine::FieldSink& f) {
  f("_slotID", _slotID);
  f("_slotTapZone", _slotTapZone);
  f("_slotCameraPosition", _slotCameraPosition);
  engine::Behaviour::DeclareFields(f);
}

// Call this before OnStart: Listen subscribes to the zone held at that moment, and a later zone is
// not picked up.
void ShopSlot::SetUp(std::int32_t slotID, engine::Ref<world::ActionTapProcessor> tapZone,
                     engine::Ref<engine::Transform> pose) {
  _slotID = slotID;
  _slotTapZone = std::move(tapZone);
  _slotCameraPosition = std::move(pose);
}

void ShopSlot::OnStart() { Listen(true); }

void ShopSlot::OnDestroy() { Listen(false); }

void ShopSlot::Listen(bool subscribe) {
  // Makes a repeated call harmless, so the handler is not subscribed twice.
  if (_listening == subscribe) return;
  _listening = subscribe;
  world::ActionTapProcessor* zone = _slotTapZone.Get();
  if (!zone) return;
  const auto handler = engine::MakeDelegate(this, &ShopSlot::OnTapped);
  if (subscribe)
    zone->OnTap.Subscribe(handler);
  else
    zone->OnTap.Unsubscribe(handler);
}

void ShopSlot::OnTapped(engine::Node& /*tapped*/) {
  if (_isActive) Tapped.Raise(_slotID);
}

void ShopSlot::SetWareModel(const engine::Template& wareModel, float localScale) {
  // The old model goes first, so a failed Instantiate leaves the booth empty, not with the former
  // ware.
  DestroyWareModel();
  engine::Node* model = engine::Instantiate(wareModel, &GetNode());
  if (!model) return;
  engine::Transform& placement = model->GetTransform();
  placement.SetLocalPosition(glm::vec3(0.f));
  placement.SetLocalEulerAngles(glm::vec3(0.f, kWareYaw, 0.f));
  placement.SetLocalScale(glm::vec3(localScale));
  _wareModel = engine::Ref<engine::Node>::FromThis(model);
}

void ShopSlot::DestroyWareModel() {
  if (engine::Node* model = _wareModel.Get()) engine::Destroy(model);
  // Drops the reference so that a second call finds nothing to destroy.
  _wareModel = {};
}

void ShopSlot::SetSlotIsEnabled(bool isEnabled) { GetNode().SetActive(isEnabled); }

}  // namespace shops
