/*
 * Records each placement by decoration type and slot, then forwards it to the bound attic view if
 * there is one, so changes made with no attic loaded are kept. InitializeView binds a view and
 * replays the records into it, and DisposeView unbinds it. What the view raises is raised again as
 * the controller's own events, so listeners need not follow the change from one view to the next.
 */
#include "attic/room/attic_3d_controller.h"

#include "engine/log.h"

namespace attic {

void Attic3DController::SetState(bool isActive) {
  AtticView* view = View();
  // Refused before anything changes: with no attic loaded, both the state and the lighting stay as
  // they were.
  if (!view) {
    engine::Log::Error("AtticView is not initilized");
    return;
  }
  _state = isActive ? AtticEditorModeState::Enable : AtticEditorModeState::Disable;
  if (IlluminationController) IlluminationController->SetAtticIllumination(isActive);
  view->SwitchActive(isActive);
}

SlotPrefabs Attic3DController::PrefabsOf(const SlotNames& slotModels) const {
  SlotPrefabs prefabs;
  // Every slot given gets an entry, a null one when there is no template database, because the
  // view empties a slot whose id is missing from the prefab map.
  for (const auto& [slot, itemId] : slotModels)
    prefabs.insert_or_assign(slot, ItemPrefabsDb ? ItemPrefabsDb->GetPrefab(itemId) : nullptr);
  return prefabs;
}

toolkit::SpriteHolder* Attic3DController::AtlasOf(const std::string& name) const {
  // An empty name means the "Photo_Null" card; the view makes the same substitution when it asks
  // the sheet for the sprite, so the two must stay in step.
  return AtlasHolder ? AtlasHolder->GetAtlasByTextureName(name.empty() ? "Photo_Null" : name) : nullptr;
}

SlotAtlases Attic3DController::AtlasesOf(const SlotNames& slotTextures) const {
  SlotAtlases atlases;
  for (const auto& [slot, name] : slotTextures) atlases.insert_or_assign(slot, AtlasOf(name));
  return atlases;
}

void Attic3DController::SetView(shops::DecorType decorType, const SlotNames& slotModels) {
  // Replaces the record of the whole type. With {1: a, 2: b} stored, a call with {2: c} leaves
  // only {2: c}, and the view empties slot 1.
  cache_.insert_or_assign(decorType, slotModels);
  if (AtticView* view = View()) view->SetView(decorType, slotModels, PrefabsOf(slotModels));
}

void Attic3DController::SetModel(shops::DecorType decorType, int slotIndex, const std::string& itemID) {
  // Touches this slot alone; the type's map is created on its first use.
  cache_[decorType].insert_or_assign(slotIndex, itemID);
  if (AtticView* view = View())
    view->SetModel(decorType, slotIndex, itemID, ItemPrefabsDb ? ItemPrefabsDb->GetPrefab(itemID) : nullptr);
}

void Attic3DController::ClearModel(int slotIndex, shops::DecorType decorType) {
  // Dropped with or without a view: the next attic load must not show an item the player removed.
  if (auto entry = cache_.find(decorType); entry != cache_.end()) entry->second.erase(slotIndex);
  if (AtticView* view = View()) view->ClearView(slotIndex, decorType);
}

void Attic3DController::SetTextures(shops::DecorType decorType, const SlotNames& slotTextures) {
  if (decorType != shops::DecorType::Frame) return;
  cacheTextures_.insert_or_assign(decorType, slotTextures);
  if (AtticView* view = View()) view->SetTextures(decorType, slotTextures, AtlasesOf(slotTextures));
}

void Attic3DController::SetTextures(shops::DecorType decorType, const SlotTextures& slotTextures) {
  if (decorType != shops::DecorType::Vase) return;
  cacheVaseTextures_.insert_or_assign(decorType, slotTextures);
  if (AtticView* view = View()) view->SetTextures(decorType, slotTextures);
}

void Attic3DController::SetTexture(shops::DecorType decorType, int slotIndex, const std::string& itemID) {
  cacheTextures_[decorType].insert_or_assign(slotIndex, itemID);
  if (AtticView* view = View()) view->SetTexture(decorType, slotIndex, AtlasOf(itemID), itemID);
}

void Attic3DController::SetTexture(shops::DecorType decorType, int slotIndex,
                                   const std::shared_ptr<engine::ui::Texture>& texture) {
  cacheVaseTextures_[decorType].insert_or_assign(slotIndex, texture);
  if (AtticView* view = View()) view->SetTexture(decorType, slotIndex, texture);
}

void Attic3DController::ZoomOut(int slotIndex, shops::DecorType decorType) {
  if (AtticView* view = View()) view->ZoomOutCamera(slotIndex, decorType);
}

void Attic3DController::InitializeView(AtticView& atticView) {
  _state = AtticEditorModeState::Disable;
  atticView_ = engine::Ref<AtticView>::FromThis(&atticView);
  boundView_ = &atticView;
  atticView.OnStartZoom.Subscribe(engine::MakeDelegate(this, &Attic3DController::RaiseStartZoom));
  atticView.OnFinishZoomOut.Subscribe(engine::MakeDelegate(this, &Attic3DController::RaiseFinishZoomOut));
  atticView.OnSlotClick.Subscribe(engine::MakeDelegate(this, &Attic3DController::RaiseSlotClicked));
  // Has to come before the replay, since it resets every slot to the empty template. Items are
  // then replayed before cards, because a slot can show a card only on an image or renderer that
  // SetView has found.
  atticView.Initialize();
  // A view destroyed by one of the calls below ends the replay.
  for (const auto& [type, slots] : cache_) {
    AtticView* view = View();
    if (!view) return;
    view->SetView(type, slots, PrefabsOf(slots));
  }
  for (const auto& [type, names] : cacheTextures_) {
    const SlotAtlases atlases = AtlasesOf(names);
    if (AtticView* view = View()) view->SetTextures(type, names, atlases);
  }
  for (const auto& [type, textures] : cacheVaseTextures_)
    if (AtticView* view = View()) view->SetTextures(type, textures);
}

void Attic3DController::DisposeView(AtticView& atticView) {
  // Off the given view, which need not be the bound one when a new attic view was bound first.
  atticView.OnStartZoom.Unsubscribe(engine::MakeDelegate(this, &Attic3DController::RaiseStartZoom));
  atticView.OnFinishZoomOut.Unsubscribe(engine::MakeDelegate(this, &Attic3DController::RaiseFinishZoomOut));
  atticView.OnSlotClick.Unsubscribe(engine::MakeDelegate(this, &Attic3DController::RaiseSlotClicked));
  // When view B was bound before view A is disposed of, A only loses its subscriptions; going on
  // would cut off B and switch off its lighting.
  if (boundView_ != &atticView) return;
  // Leaving the attic while decorating must not keep the attic lighting in the city.
  if (_state == AtticEditorModeState::Enable) {
    if (IlluminationController) IlluminationController->SetAtticIllumination(false);
    _state = AtticEditorModeState::Disable;
  }
  atticView_.Reset();
  boundView_ = nullptr;
}

}  // namespace attic
