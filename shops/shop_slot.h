#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/templates.h"
#include "engine/transform.h"
#include "world/action_tap_processor.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace shops {

// One booth of a walk-in shop's interior: the ware model standing in it, its tap zone and the camera pose in
// front of it. The slot visitors dress it; a tap reaches the shop only while it holds a ware (IsActive).
class ShopSlot final : public engine::Behaviour {
 public:
  static constexpr float kWareYaw = 270.f;

  engine::Event<std::int32_t> Tapped;

  std::int32_t SlotID() const { return _slotID; }
  bool IsActive() const { return _isActive; }
  void IsActive(bool value) { _isActive = value; }
  engine::Transform* SlotCameraPosition() const { return _slotCameraPosition.Get(); }
  engine::Node* WareModel() const { return _wareModel.Get(); }

  // Replaces the ware model by a copy of the template, at the slot's origin, turned to face the camera, at
  // that uniform scale.
  void SetWareModel(const engine::Template& wareModel, float localScale);
  void DestroyWareModel();
  // Shows or hides the whole booth.
  void SetSlotIsEnabled(bool isEnabled);

  // The scene's values, for tests that build a booth by hand.
  void SetUp(std::int32_t slotID, engine::Ref<world::ActionTapProcessor> tapZone, engine::Ref<engine::Transform> pose);

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void OnTapped(engine::Node& tapped);
  void Listen(bool subscribe);

  std::int32_t _slotID = 0;
  engine::Ref<world::ActionTapProcessor> _slotTapZone;
  engine::Ref<engine::Transform> _slotCameraPosition;
  engine::Ref<engine::Node> _wareModel;
  bool _isActive = false;
  bool _listening = false;
};

}  // namespace shops
