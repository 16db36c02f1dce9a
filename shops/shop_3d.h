#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/di/scene_object.h"
#include "domain/shops/shop_states.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "scenarios/quest_scenario_runner.h"
#include "shops/shop_3d_booth.h"
#include "shops/shop_slot.h"
#include "shops/shops_db.h"
#include "world/action_tap_processor.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace shops {

class ShopsManager;

// A walk-in shop's interior in its location's scene: its own camera and overview pose, the heroine's place,
// the booths, the sell object and the hard-currency corner. It registers with the shops manager when it
// starts, with its booths, and reports a booth to it once the camera has glided there.
class Shop3D final : public core::di::SceneObject {
 public:
  static constexpr float SlotZoomDuration = 0.5f;

  std::shared_ptr<shops::ShopsManager> ShopsManager;
  std::shared_ptr<shops::ShopsDB> ShopsDb;
  std::shared_ptr<scenarios::QuestScenarioRunner> QuestScenarioRunner;

  engine::Event<std::int32_t> SlotClicked;
  engine::Event<> SellClicked;
  engine::Event<> HardShopClicked;

  shops::ShopID ShopID() const { return _shopID; }
  engine::Camera* ShopCamera() const { return _camera.Get(); }
  const std::vector<engine::Ref<ShopSlot>>& Slots() const { return _slots; }
  engine::Node* Character() const { return _character.Get(); }
  bool Zooming() const { return _zooming; }

  // Places a copy of the heroine's shop figure and opens or closes the hard-currency corner for the level.
  void Enter(const engine::Node& characterPrefab, std::int32_t shopLevel);
  // Glides the camera to the booth, then raises SlotClicked; ignored while a glide runs.
  void CameraZoomIn(std::int32_t slotID);
  // Glides the camera back to the overview pose.
  void CameraZoomOut();
  // Stops any glide and puts the camera at the overview pose at once (leaving the shop).
  void StopCameraAtOverview();
  // The booths shown and holding a ware.
  std::int32_t GetActiveShopSlotsCount() const;
  // Glides to the previous or next such booth, wrapping; with fewer than two, back to the overview.
  void SelectNextActiveSlotIfAvailable(std::int32_t selectedSlotID, bool iterateLeft);
  void RefreshBooth();
  bool IsHardShopActive(std::int32_t shopLevel) const;
  void SetHardShopElementsActive(bool isActive);

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  bool HasSceneData() const;
  void ListenToTaps(bool subscribe);
  void OnSellTapped(engine::Node& tapped);
  void OnHardShopTapped(engine::Node& tapped);
  // The first booth with that id.
  ShopSlot* FindSlot(std::int32_t slotID) const;
  std::vector<ShopSlot*> ActiveSlots() const;
  void GlideTo(const engine::Transform& pose, bool reportSlot, std::int32_t slotID);

  shops::ShopID _shopID{};
  engine::Ref<Shop3DBooth> _booth;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::Transform> _cameraPosition;
  engine::Ref<engine::Transform> _characterSpawnPoint;
  engine::Ref<world::ActionTapProcessor> _sell;
  engine::Ref<world::ActionTapProcessor> _hardShopTapObject;
  engine::Ref<engine::Node> _hardShopDisabled;
  engine::Ref<engine::Node> _hardShopEnabled;
  engine::Ref<engine::Node> _slotsParent;
  std::vector<engine::Ref<ShopSlot>> _slots;
  // The same booths by address: while the interior is destroyed the handles already read as absent.
  std::vector<ShopSlot*> _registeredSlots;
  engine::Ref<engine::Node> _character;
  bool _zooming = false;
  std::int32_t _shopLevel = 0;
  bool _registered = false;
  bool _listening = false;
};

}  // namespace shops
