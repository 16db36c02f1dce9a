/*
 * Shows one collected card at a time: ShowCard sets frame, name, star and picture, then hands over
 * to CardAnimation. The end of the flight comes back through CardAnimationComplete to DisableCard,
 * which hides everything until the next ShowCard.
 */
#include "collecting/cards/card_new_ui.h"

#include "collecting/atlas_sprite.h"
#include "engine/field_binder.h"
#include "ui/localize.h"

namespace collecting {

void CardNewUi::DeclareFields(engine::FieldSink& f) {
  f("FamiliarCard", FamiliarCard);
  f("PlantCard", PlantCard);
  f("RareCard", RareCard);
  f("Picture", Picture);
  f("NameValue", NameValue);
  f("Stars", Stars);
  f("_cardAnimation", _cardAnimation);
  engine::Behaviour::DeclareFields(f);
}

void CardNewUi::OnEnable() {
  // Enabling happens again with each card shown, and a second subscription would call DisableCard
  // twice per flight.
  if (subscribed_) return;
  if (CardAnimation* animation = _cardAnimation.Get()) {
    animation->CardAnimationComplete.Subscribe(engine::MakeDelegate(this, &CardNewUi::DisableCard));
    subscribed_ = true;
  }
}

void CardNewUi::OnDestroy() {
  if (!subscribed_) return;
  if (CardAnimation* animation = _cardAnimation.Get())
    animation->CardAnimationComplete.Unsubscribe(engine::MakeDelegate(this, &CardNewUi::DisableCard));
  subscribed_ = false;
}

void CardNewUi::Switch(const engine::Ref<engine::Node>& node, bool on) {
  if (engine::Node* n = node.Get()) n->SetActive(on);
}

void CardNewUi::ShowCard(const app::AtlasHolder* atlasList, const std::string& name, const std::string& textureName,
                         CollectableType type, std::int32_t stars) {
  Switch(PlantCard, false);
  Switch(RareCard, false);
  for (const auto& star : Stars) Switch(star, false);
  if (engine::Node* parent = GetNode().GetParent()) parent->SetActive(true);
  GetNode().SetActive(true);
  CardAnimation* animation = _cardAnimation.Get();
  // GoToPedia sets the starting scale but not the position, which the last flight left at the end
  // of its path.
  if (animation) animation->ResetTransform();
  Switch(type == CollectableType::Familiar ? FamiliarCard : PlantCard, true);
  if (engine::ui::Text* label = NameValue.Get()) label->SetText(ui::Localize(name));
  if (stars == 4) {
    Switch(FamiliarCard, false);
    Switch(PlantCard, false);
    Switch(RareCard, true);
  } else if (type == CollectableType::Familiar && stars >= 1 && static_cast<std::size_t>(stars) <= Stars.size()) {
    // Three stars light Stars[2] alone; a count of 0 or one beyond the list lights none.
    Switch(Stars[static_cast<std::size_t>(stars - 1)], true);
  }
  pictureName_ = textureName;
  if (toolkit::UISpriteWrapper* picture = Picture.Get()) {
    collecting::TakeAtlasOf(*picture, atlasList, textureName);
    picture->spriteName(textureName);
  }
  if (animation) animation->GoToPedia();
}

void CardNewUi::DisableCard() {
  // Hiding a card in mid-flight completes its path, which raises CardAnimationComplete and enters
  // this method again; both passes end with the same nodes hidden.
  if (CardAnimation* animation = _cardAnimation.Get()) animation->ResetAnimation();
  GetNode().SetActive(false);
  if (engine::Node* parent = GetNode().GetParent()) parent->SetActive(false);
}

}  // namespace collecting
