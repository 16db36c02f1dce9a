/*
 * Shows which levels of a group the player owns, as cards and star tabs, and names the unlock
 * still needed for its location. SetCollectableInfoCarouselView hides everything, then shows what
 * the collection holds and passes the levels to the rotator on the same node. From then on the
 * rotator's OnCardSwitch drives the tabs through SwitchToggleTo. Initialize has to supply the
 * models first, since without a collection the group appears as not owned.
 */
#include "collecting/collectable_info/collectable_info_carousel_view.h"

#include <string>
#include <utility>

#include "app/localization/localization.h"
#include "collecting/encyclopedia/collectable_card_faces.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/set_active.h"

namespace collecting {

void CollectableInfoCarouselView::DeclareFields(engine::FieldSink& f) {
  f("_requiredUnlockWidget", _requiredUnlockWidget);
  f("_requiredUnlockLabel", _requiredUnlockLabel);
  f("_requiredToolWidget", _requiredToolWidget);
  f("_requiredToolLabel", _requiredToolLabel);
  f("_bookmarks", _bookmarks);
  f("_cards", _cards);
  f("_emptyCard", _emptyCard);
  engine::Behaviour::DeclareFields(f);
}

// The rotator is looked up on this view's own node; if there is none, the reference stays empty
// and the cards are shown without turning.
void CollectableInfoCarouselView::OnCreate() {
  engine::Behaviour::OnCreate();
  _rotator = engine::Ref<CollectableCardRotator>::FromThis(GetNode().GetComponent<CollectableCardRotator>());
  if (CollectableCardRotator* rotator = _rotator.Get())
    rotator->OnCardSwitch += engine::MakeDelegate(this, &CollectableInfoCarouselView::SwitchToggleTo);
}

void CollectableInfoCarouselView::OnDestroy() {
  if (CollectableCardRotator* rotator = _rotator.Get())
    rotator->OnCardSwitch -= engine::MakeDelegate(this, &CollectableInfoCarouselView::SwitchToggleTo);
}

void CollectableInfoCarouselView::Initialize(std::shared_ptr<app::AtlasHolder> atlasHolder,
                                             std::shared_ptr<app::CollectionsModel> collectionsModel,
                                             std::shared_ptr<progress::IUnlocksModel> unlocksModel,
                                             std::shared_ptr<app::UnlocksDB> unlocksDB,
                                             std::shared_ptr<app::ItemDB> itemDB) {
  _atlasHolder = std::move(atlasHolder);
  _collectionsModel = std::move(collectionsModel);
  _unlocksModel = std::move(unlocksModel);
  _unlocksDB = std::move(unlocksDB);
  _itemDB = std::move(itemDB);
}

// The window is reused for one group after another, so all tabs, cards and widgets are hidden
// before the new group's are shown.
void CollectableInfoCarouselView::SetCollectableInfoCarouselView(const app::CollectibleGroup& group) {
  for (const auto& tab : _bookmarks) engine::SetActive(tab, false);
  for (const auto& card : _cards) engine::SetActive(card, false);
  engine::SetActive(_requiredUnlockWidget, false);
  engine::SetActive(_requiredToolWidget, false);
  const app::PediaCollection* pedia = _collectionsModel ? _collectionsModel->Pedia() : nullptr;
  const std::vector<std::int32_t> stars = pedia ? pedia->GetStarsByName(group.Name) : std::vector<std::int32_t>{};
  engine::SetActive(_emptyCard, stars.empty());
  const bool isPlant = group.GroupType == app::CollectibleGroupType::Plants;
  for (std::size_t p = 0; p < stars.size(); ++p) {
    const std::int32_t level = stars[p];
    // Tabs go by level: level 3 shows _bookmarks[2]. The range check keeps a level of 0 or one
    // above the tab count from indexing outside the list.
    if (level >= 1 && static_cast<std::size_t>(level) <= _bookmarks.size())
      engine::SetActive(_bookmarks[static_cast<std::size_t>(level) - 1], true);
    // Cards go by position in the list, not by level: {4, 2} fills cards 0 and 1 but shows tabs 3
    // and 1.
    CollectableCardView* card = p < _cards.size() ? _cards[p].Get() : nullptr;
    if (!card) {
      engine::Log::Error("[CollectableInfoCarouselView] " + group.Name + ": the carousel has no card " +
                         std::to_string(p + 1));
      // The level's tab is already shown at this point, and the rotator still receives the level.
      continue;
    }
    card->GetNode().SetActive(true);
    card->SetTextures(_atlasHolder.get(), isPlant, level,
                      CollectableCardFaces::TextureName(group, _itemDB.get(), level, isPlant,
                                                        "CollectableInfoCarouselView"));
  }
  // Passed on even when empty, which hides both arrows.
  if (CollectableCardRotator* rotator = _rotator.Get()) rotator->SetActiveCards(stars);
  // SetActiveCards does not raise OnCardSwitch, so the first tab is switched on here; the front
  // entry is the highest level, the one the rotator puts on top.
  if (!stars.empty()) SwitchToggleTo(stars.front());
  if (!_unlocksModel || !_unlocksDB) return;
  // The widget was hidden above, so a completed unlock, like one without a definition, leaves it
  // hidden.
  if (_unlocksModel->GetUnlockState(group.OpenLocation) == progress::UnlockState::Complete) return;
  if (const app::LocationUnlockDefinition* unlock = _unlocksDB->GetLocationUnlockData(group.OpenLocation)) {
    engine::SetActive(_requiredUnlockWidget, true);
    if (auto* label = _requiredUnlockLabel.Get()) label->SetText(app::Localization::Get(unlock->Name).value_or(""));
  }
}

void CollectableInfoCarouselView::SwitchToggleTo(std::int32_t stars) {
  for (std::size_t i = 0; i < _bookmarks.size(); ++i)
    if (auto* toggle = _bookmarks[i].Get()) toggle->SetIsOn(static_cast<std::int32_t>(i) + 1 == stars, false);
}

}  // namespace collecting
