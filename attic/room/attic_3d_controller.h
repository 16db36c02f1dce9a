/*
 * Declares the lasting side of the attic's decoration: the injected services, the records of what
 * each slot holds, and a link to the current view that does not keep it alive. The setters update
 * a record and the view together, while InitializeView and DisposeView bracket the time a view is
 * bound. Without a view, placements are still recorded, but SetState and ZoomOut have nothing to
 * act on.
 */
#pragma once

#include <memory>
#include <string>

#include "app/definitions/item_prefabs_db.h"
#include "app/scenes/atlas_holder.h"
#include "attic/room/attic_view.h"
#include "attic/room/i_attic_3d_controller.h"
#include "core/di/injectable.h"
#include "core/enum_info.h"
#include "core/ordered_map.h"
#include "engine/object.h"
#include "world/i_illumination_controller.h"

namespace attic {

#define GLIMMER_ATTIC_EDITOR_MODE_STATE(X) X(Disable, 0) X(Enable, 1)
// Enable while the room is being decorated. DisposeView reads it to decide whether the attic
// lighting has to be undone.
GLIMMER_ENUM(AtticEditorModeState, GLIMMER_ATTIC_EDITOR_MODE_STATE)

// Keeps what the decoration screen placed in the attic's slots (items, frame cards, vase cards) for the whole
// run, forwards every change to the loaded attic scene's view and replays it into each newly loaded one.
// Container singleton.
class Attic3DController final : public core::di::Injectable, public IAttic3DController {
 public:
  // Turns an item id into its template. If it is null, slots still receive the item's name, with a
  // null template.
  std::shared_ptr<app::ItemPrefabsDB> ItemPrefabsDb;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  // Checked for null before each use, so the state and the view still switch without it.
  std::shared_ptr<world::IIlluminationController> IlluminationController;

  void SetState(bool isActive) override;
  void SetModel(shops::DecorType decorType, int slotIndex, const std::string& itemID) override;
  void SetView(shops::DecorType decorType, const SlotNames& slotModels) override;
  void SetTextures(shops::DecorType decorType, const SlotNames& slotTextures) override;
  void SetTextures(shops::DecorType decorType, const SlotTextures& slotTextures) override;
  // The slot index comes before the type here and in ZoomOut, the reverse of the setters.
  void ClearModel(int slotIndex, shops::DecorType decorType) override;
  void SetTexture(shops::DecorType decorType, int slotIndex, const std::string& itemID) override;
  void SetTexture(shops::DecorType decorType, int slotIndex,
                  const std::shared_ptr<engine::ui::Texture>& texture) override;
  void ZoomOut(int slotIndex, shops::DecorType decorType) override;
  void InitializeView(AtticView& atticView) override;
  void DisposeView(AtticView& atticView) override;
  // Raised when the camera has arrived at the tapped slot, not at the tap itself; carries the
  // slot's id and type.
  engine::Event<int, shops::DecorType>& SlotClicked() override { return slotClicked_; }
  engine::Event<>& OnStartZoom() override { return onStartZoom_; }
  // Raised when the room camera is back in use and the slots take taps again.
  engine::Event<>& OnFinishZoomOut() override { return onFinishZoomOut_; }

  AtticEditorModeState State() const { return _state; }
  // The bound view; null before the first attic scene and once it was destroyed.
  AtticView* View() const { return atticView_.Get(); }
  const core::OrderedMap<shops::DecorType, SlotNames>& Cache() const { return cache_; }
  const core::OrderedMap<shops::DecorType, SlotNames>& CacheTextures() const { return cacheTextures_; }
  const core::OrderedMap<shops::DecorType, SlotTextures>& CacheVaseTextures() const { return cacheVaseTextures_; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("ItemPrefabsDb", ItemPrefabsDb);
    d("AtlasHolder", AtlasHolder);
    d("IlluminationController", IlluminationController);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  SlotPrefabs PrefabsOf(const SlotNames& slotModels) const;
  SlotAtlases AtlasesOf(const SlotNames& slotTextures) const;
  // Null without an atlas holder; a slot given a null sheet keeps the card it shows.
  toolkit::SpriteHolder* AtlasOf(const std::string& name) const;
  void RaiseStartZoom() { onStartZoom_.Raise(); }
  void RaiseFinishZoomOut() { onFinishZoomOut_.Raise(); }
  void RaiseSlotClicked(int slotIndex, shops::DecorType type) { slotClicked_.Raise(slotIndex, type); }

  engine::Event<int, shops::DecorType> slotClicked_;
  engine::Event<> onStartZoom_;
  engine::Event<> onFinishZoomOut_;
  engine::Ref<AtticView> atticView_;
  // Identity only, for DisposeView, which runs while the view is being destroyed.
  const AtticView* boundView_ = nullptr;
  // Item id by slot for each type; the templates are looked up again at each replay.
  core::OrderedMap<shops::DecorType, SlotNames> cache_;
  // Card names as they were given, empty ones included, since "Photo_Null" is put in only at
  // lookup.
  core::OrderedMap<shops::DecorType, SlotNames> cacheTextures_;
  // Shares ownership of the textures, so they survive from one attic scene to the next. A null
  // entry is a card that was taken off, and replaying it hides the picture.
  core::OrderedMap<shops::DecorType, SlotTextures> cacheVaseTextures_;
  AtticEditorModeState _state = AtticEditorModeState::Disable;
};

}  // namespace attic
