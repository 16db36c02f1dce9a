#pragma once

#include <memory>
#include <vector>

#include "attic/room/attic_slot_types.h"
#include "attic/room/attic_slot_view.h"
#include "attic/room/i_attic_3d_controller.h"
#include "core/di/scene_object.h"
#include "domain/shops/shop_states.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/routines/coroutine.h"

namespace attic {

// The attic scene's decoration slots: their content, the decoration highlighting (shader globals and tappable
// slots), and a second camera that flies from the room view onto a tapped slot and back. Binds itself to the
// attic controller when injected and unbinds when destroyed.
class AtticView final : public core::di::SceneObject, public core::di::IDependent {
 public:
  static constexpr const char* kAlphaItemsSlots = "_alpha_ItemsSlots";
  static constexpr const char* kOutlineEnabled = "_OutlineEnabled";
  static constexpr const char* kZoomCameraName = "AtticZoomCamera";

  engine::Event<int, shops::DecorType> OnSlotClick;
  engine::Event<> OnStartZoom;
  engine::Event<> OnFinishZoomOut;

  std::shared_ptr<IAttic3DController> Attic3DController;
  // The main camera; held by reference, since it is disabled while the zoom camera shows.
  engine::Ref<engine::Camera> Camera;

  void OnInjected() override;

  void Initialize();
  void SwitchActive(bool val);
  void SetView(shops::DecorType type, const SlotNames& slotsName, const SlotPrefabs& slotsPrefab);
  void SetModel(shops::DecorType type, int id, const std::string& itemName,
                const std::shared_ptr<engine::Template>& prefab);
  void ClearView(int slotIndex, shops::DecorType decorType);
  void SetTextures(shops::DecorType type, const SlotNames& slots, const SlotAtlases& atlases);
  void SetTextures(shops::DecorType type, const SlotTextures& slots);
  void SetTexture(shops::DecorType type, int slotIndex, const toolkit::SpriteHolder* atlas, const std::string& item);
  void SetTexture(shops::DecorType type, int slotIndex, const std::shared_ptr<engine::ui::Texture>& texture);
  void ZoomOutCamera(int slotIndex, shops::DecorType decorType);

  // The first slot view of that type and id; null when the scene has none.
  AtticSlotView* FindSlot(shops::DecorType type, int id) const;
  const std::vector<engine::Ref<AtticSlotView>>& Slots() const { return _slots; }
  engine::Camera* ZoomCamera() const { return _zoomCamera.Get(); }
  engine::Camera* GameCamera() const { return _gameCamera.Get(); }

 protected:
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("Attic3DController", Attic3DController);
    d("Camera", Camera);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  void ZoomToItem(AtticSlotView* view);
  void SetActiveOutline(bool val);
  engine::Coroutine ZoomAnimation(engine::Ref<AtticSlotView> view);
  engine::Coroutine ZoomOutAnimation(engine::Ref<AtticSlotView> view);
  float Now() const;

  std::vector<engine::Ref<AtticSlotView>> _slots;
  float _timeZoomCameraAnimation = 1.f;
  engine::Ref<engine::Camera> _zoomCamera;
  engine::Ref<engine::Camera> _gameCamera;
  bool _bound = false;
};

}  // namespace attic
