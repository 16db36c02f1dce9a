#pragma once

#include "domain/app/collectible_flags.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/object.h"

namespace ui {

// How a collectable card is drawn in lists: the border (rare for four stars), the star markers of a familiar,
// the plant icon, and a stack background for three or more cards.
class CollectableView : public engine::Behaviour {
 public:
  engine::Ref<engine::Node> _regularCardBorder;
  engine::Ref<engine::Node> _rareCardBorder;
  engine::Ref<engine::Node> _manyCardsBackground;
  engine::Ref<engine::Node> _star1;
  engine::Ref<engine::Node> _star2;
  engine::Ref<engine::Node> _star3;
  engine::Ref<engine::Node> _plantIcon;

  void Initialize(int stars, int quantity, app::CollectibleGroupType type);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace ui
