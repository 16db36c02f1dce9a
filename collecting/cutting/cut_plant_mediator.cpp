/*
 * Connects character control's collect events with the popup view. Initialize builds the view and
 * subscribes, Show looks up the group for CollectName, and CollectComplete later uses that
 * remembered group to fill the card. Show therefore has to succeed before a plant's card can
 * appear.
 */
#include "collecting/cutting/cut_plant_mediator.h"

#include "collecting/cards/card_picture.h"
#include "engine/event_wiring.h"
#include "engine/log.h"
#include "ui/window_view.h"

namespace collecting {

void CutPlantMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("CharacterControl", CharacterControl);
  d("CollectableGroupsDB", CollectableGroupsDB);
  d("ItemDB", ItemDB);
  d("AtlasHolder", AtlasHolder);
  core::di::Injectable::DeclareDependencies(d);
}

void CutPlantMediator::Initialize(engine::Transform& uiRoot) {
  // A repeated call keeps the view and its subscriptions and just hides the popup again.
  if (!_instancedView) {
    app::PrefabsProvider* provider = PrefabsProvider.Get();
    _instancedView = ui::BuildWindowView<CutPlantView>(provider ? &provider->CutPlant : nullptr, &uiRoot,
                                                       ui::GuiPanelID::CutPlant, "CutPlantMediator", "CutPlant")
                         .view;
    Listen(true);
  }
  Hide();
}

void CutPlantMediator::Listen(bool subscribe) {
  // Equal states return early, so a handler is not added twice. Without character control the flag
  // stays unchanged, and a later call can still subscribe.
  if (listening_ == subscribe || !CharacterControl) return;
  listening_ = subscribe;
  using M = CutPlantMediator;
  const engine::EventWiring wire(subscribe);
  wire(CharacterControl->CollectedCardSucccess, engine::MakeDelegate(this, &M::CollectComplete));
  wire(CharacterControl->CollectedCardFailed, engine::MakeDelegate(this, &M::Hide));
}

void CutPlantMediator::Show() {
  // A failed lookup also clears the group of the previous plant, so CollectComplete cannot show a
  // card for the wrong one.
  _groupItem = CollectableGroupsDB ? CollectableGroupsDB->GetByID(CollectName) : nullptr;
  if (!_groupItem) {
    engine::Log::Error("[CutPlantMediator] No collectable group " + CollectName);
    return;
  }
  if (CutPlantView* view = _instancedView.Get()) view->GetNode().SetActive(true);
}

void CutPlantMediator::Hide() {
  if (CutPlantView* view = _instancedView.Get()) view->GetNode().SetActive(false);
}

void CutPlantMediator::CollectComplete(CollectableType type, const std::string&, std::int32_t stars) {
  // The success event carries the collected type, and results for anything but plants are ignored
  // here.
  if (type != CollectableType::Plant) return;
  if (!_groupItem) {
    engine::Log::Error("[CutPlantMediator] No group for the card of " + CollectName);
    return;
  }
  std::string picture;
  // A group of another type leaves the picture name empty, yet the card is still shown.
  if (_groupItem->GroupType == app::CollectibleGroupType::Plants)
    picture = CardPicture<app::PlantComponent>("CutPlantMediator", *_groupItem, ItemDB.get(), stars);
  if (CutPlantView* view = _instancedView.Get())
    view->ShowCard(AtlasHolder.get(), _groupItem->LocalizationNameKey, picture, CollectableType::Plant, stars);
}

}  // namespace collecting
