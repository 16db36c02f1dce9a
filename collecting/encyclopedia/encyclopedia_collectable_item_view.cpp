/*
 * Fills one grid card from its data record and passes a tap on as the group id. A fill stores the
 * id, turns the markers and layers off, then turns on those that the collected levels call for, so
 * nothing of an earlier fill stays lit among them. The tap handler is held from OnCreate to
 * OnDestroy and sends the id of the latest fill.
 */
#include "collecting/encyclopedia/encyclopedia_collectable_item_view.h"

#include <algorithm>

#include "collecting/atlas_sprite.h"
#include "collecting/encyclopedia/collectable_card_faces.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/set_active.h"

namespace collecting {

void EncyclopediaCollectableItemView::DeclareFields(engine::FieldSink& f) {
  f("_bookmarks", _bookmarks);
  f("_emptyCard", _emptyCard);
  f("_cards", _cards);
  f("_cardSelectionButton", _cardSelectionButton);
  f("_cardBorderTexture", _cardBorderTexture);
  f("_familiarTexture", _familiarTexture);
  f("_starsAnchors", _starsAnchors);
  engine::Behaviour::DeclareFields(f);
}

void EncyclopediaCollectableItemView::OnCreate() {
  engine::Behaviour::OnCreate();
  if (auto* button = _cardSelectionButton.Get())
    button->onClick += engine::MakeDelegate(this, &EncyclopediaCollectableItemView::OnCardClick);
}

void EncyclopediaCollectableItemView::OnDestroy() {
  if (auto* button = _cardSelectionButton.Get())
    button->onClick -= engine::MakeDelegate(this, &EncyclopediaCollectableItemView::OnCardClick);
}

void EncyclopediaCollectableItemView::InitializeCollectableView(const app::AtlasHolder* atlasHolder,
                                                                const EncyclopediaCollectableItemData& data,
                                                                bool isPlant) {
  FamiliarGroupID = data.CollectableGroupID;
  engine::SetActive(_emptyCard, data.Stars.empty());
  for (const auto& marker : _bookmarks) engine::SetActive(marker, false);
  for (const auto& layer : _cards) engine::SetActive(layer, false);
  // An uncollected group has to stop here: the code below dereferences the maximum of Stars, which
  // an empty list does not have.
  if (data.Stars.empty()) {
    engine::SetActive(_familiarTexture, false);
    return;
  }
  engine::SetActive(_familiarTexture, true);
  // Markers follow the level, layers follow the count. Stars {4, 2} light markers 3 and 1 but
  // layers 0 and 1.
  for (std::size_t i = 0; i < data.Stars.size(); ++i) {
    ShowPart(_bookmarks, static_cast<int>(data.Stars[i]) - 1, "marker");
    ShowPart(_cards, static_cast<int>(i), "card layer");
  }
  const bool fourStars = std::find(data.Stars.begin(), data.Stars.end(), 4) != data.Stars.end();
  ShowAtlasSprite(_cardBorderTexture.Get(), atlasHolder, CollectableCardFaces::BorderName(atlasHolder, fourStars, isPlant));
  // The maximum is searched for, so the badge does not depend on the order of Stars.
  SetStars(*std::max_element(data.Stars.begin(), data.Stars.end()));
  ShowAtlasSprite(_familiarTexture.Get(), atlasHolder, data.SpriteName);
}

void EncyclopediaCollectableItemView::SetStars(std::int32_t stars) {
  CollectableCardFaces::SetStarBadges(_starsAnchors, stars);
}

void EncyclopediaCollectableItemView::ShowPart(const std::vector<engine::Ref<engine::Node>>& parts, int index,
                                               const char* what) {
  // The index stays signed up to this test, so a level of 0, which arrives as -1, is caught before
  // the cast to an unsigned type.
  if (index >= 0 && index < static_cast<int>(parts.size())) {
    engine::SetActive(parts[static_cast<std::size_t>(index)], true);
    return;
  }
  engine::Log::Error("[EncyclopediaCollectableItemView] " + FamiliarGroupID + ": the card has no " + what + " " +
                     std::to_string(index + 1));
}

}  // namespace collecting
