/*
 * Joins the carousel, the description and two buttons into one window and turns button presses
 * into its own events, so its owner need not know the buttons. Initialize passes the models to the
 * carousel and ties the map button to the GUI control state. SetCollectableData then hands one
 * group to both halves, so Initialize should come first.
 */
#include "collecting/collectable_info/collectable_info_main_view.h"

#include <utility>

#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/set_active.h"

namespace collecting {

void CollectableInfoMainView::DeclareFields(engine::FieldSink& f) {
  f("_mapButton", _mapButton);
  f("_closeButton", _closeButton);
  f("_collectableInfoCarouselView", _collectableInfoCarouselView);
  f("_collectableInfoView", _collectableInfoView);
  engine::Behaviour::DeclareFields(f);
}

void CollectableInfoMainView::OnCreate() {
  engine::Behaviour::OnCreate();
  Listen(true);
}

// Takes back both kinds of subscription; the one to the GUI manager exists only if Initialize was
// given a manager.
void CollectableInfoMainView::OnDestroy() {
  Listen(false);
  if (_guiControlsManager)
    _guiControlsManager->StateUpdated() -= engine::MakeDelegate(this, &CollectableInfoMainView::OnGuiStateUpdate);
}

void CollectableInfoMainView::Listen(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  using V = CollectableInfoMainView;
  if (auto* map = _mapButton.Get()) wire(map->onClick, engine::MakeDelegate(this, &V::OnMap));
  if (auto* close = _closeButton.Get()) wire(close->onClick, engine::MakeDelegate(this, &V::OnClose));
}

void CollectableInfoMainView::Initialize(std::shared_ptr<app::AtlasHolder> atlasHolder,
                                         std::shared_ptr<app::CollectionsModel> collectionsModel,
                                         std::shared_ptr<progress::IUnlocksModel> unlocksModel,
                                         std::shared_ptr<app::UnlocksDB> unlocksDB, std::shared_ptr<app::ItemDB> itemDB,
                                         std::shared_ptr<ui::GuiControlsManager> guiControlsManager) {
  if (auto* carousel = _collectableInfoCarouselView.Get())
    carousel->Initialize(std::move(atlasHolder), std::move(collectionsModel), std::move(unlocksModel),
                         std::move(unlocksDB), std::move(itemDB));
  // The first manager is kept. A repeated call still refreshes the carousel's models but does not
  // subscribe a second time.
  if (_guiControlsManager || !guiControlsManager) return;
  _guiControlsManager = std::move(guiControlsManager);
  _guiControlsManager->StateUpdated() += engine::MakeDelegate(this, &CollectableInfoMainView::OnGuiStateUpdate);
  // Applies the current state at once, because the subscription only brings later updates.
  OnGuiStateUpdate(ui::GuiControlID::MapButton, _guiControlsManager->GetGuiControlState(ui::GuiControlID::MapButton));
}

// Nested parts are written as paths and are checked only if the carousel itself exists, so a
// missing carousel gives one entry rather than three. The rotator is found in the carousel's
// OnCreate, so this must be called after that has run.
std::vector<std::string> CollectableInfoMainView::MissingParts() const {
  std::vector<std::string> missing;
  if (!_mapButton.Get()) missing.emplace_back("_mapButton");
  if (!_closeButton.Get()) missing.emplace_back("_closeButton");
  const CollectableInfoCarouselView* carousel = _collectableInfoCarouselView.Get();
  if (!carousel) missing.emplace_back("_collectableInfoCarouselView");
  if (carousel && !carousel->Rotator()) missing.emplace_back("_collectableInfoCarouselView/CollectableCardRotator");
  if (carousel && carousel->_cards.empty()) missing.emplace_back("_collectableInfoCarouselView/_cards");
  if (!_collectableInfoView.Get()) missing.emplace_back("_collectableInfoView");
  return missing;
}

// Updates arrive for other controls too and are ignored here.
void CollectableInfoMainView::OnGuiStateUpdate(ui::GuiControlID id, bool value) {
  if (id == ui::GuiControlID::MapButton) engine::SetActive(_mapButton, value);
}

void CollectableInfoMainView::SetCollectableData(const app::CollectibleGroup& group) {
  if (auto* carousel = _collectableInfoCarouselView.Get()) carousel->SetCollectableInfoCarouselView(group);
  // Location fills the biome row and UnlockID the location row; the carousel's lock notice goes by
  // a third field, OpenLocation.
  if (auto* info = _collectableInfoView.Get())
    info->SetCollectableInfoView(group.LocalizationNameKey, group.LightCycle, group.Weather, group.Location,
                                 group.UnlockID);
}

}  // namespace collecting
