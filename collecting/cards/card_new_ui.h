#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "collecting/cards/card_animation.h"
#include "domain/collecting/collectable_type.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "toolkit/ui/widget_wrappers.h"

namespace collecting {

// The new card of a photographed familiar or a cut plant: frame, name, picture and stars, then its flight.
class CardNewUi : public engine::Behaviour {
 public:
  engine::Ref<engine::Node> FamiliarCard;
  engine::Ref<engine::Node> PlantCard;
  engine::Ref<engine::Node> RareCard;
  engine::Ref<toolkit::UISpriteWrapper> Picture;
  engine::Ref<engine::ui::Text> NameValue;
  // Index = star count - 1.
  std::vector<engine::Ref<engine::Node>> Stars;
  engine::Ref<CardAnimation> _cardAnimation;

  // Fills the card (4 stars: the rare frame alone) and starts its flight. The card's parent is shown too:
  // hiding the card hides it, and nothing else would show it again.
  void ShowCard(const app::AtlasHolder* atlasList, const std::string& name, const std::string& textureName,
                CollectableType type, std::int32_t stars);
  // Completes whatever runs and hides the card and its parent.
  void DisableCard();

  // The picture's sprite name last given (empty before the first card).
  const std::string& PictureName() const { return pictureName_; }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static void Switch(const engine::Ref<engine::Node>& node, bool on);

  bool subscribed_ = false;
  std::string pictureName_;
};

}  // namespace collecting
