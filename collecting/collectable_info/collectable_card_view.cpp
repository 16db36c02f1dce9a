/*
 * Fills one card of the carousel from an atlas, leaving the choice of border and the star badges
 * to CollectableCardFaces, which is given the same star count.
 */
#include "collecting/collectable_info/collectable_card_view.h"

#include "collecting/atlas_sprite.h"
#include "collecting/encyclopedia/collectable_card_faces.h"
#include "engine/field_binder.h"

namespace collecting {

void CollectableCardView::DeclareFields(engine::FieldSink& f) {
  f("_cardBorder", _cardBorder);
  f("_cardTexture", _cardTexture);
  f("_starsAnchors", _starsAnchors);
  engine::Behaviour::DeclareFields(f);
}

void CollectableCardView::SetTextures(const app::AtlasHolder* atlasHolder, bool isPlant, std::int32_t stars,
                                      const std::string& textureName) {
  // Level 4 is the one level that asks for the other border variant; the plant flag is passed
  // separately.
  ShowAtlasSprite(_cardBorder.Get(), atlasHolder, CollectableCardFaces::BorderName(atlasHolder, stars == 4, isPlant));
  SetStars(stars);
  ShowAtlasSprite(_cardTexture.Get(), atlasHolder, textureName);
}

void CollectableCardView::SetStars(std::int32_t stars) { CollectableCardFaces::SetStarBadges(_starsAnchors, stars); }

}  // namespace collecting
