#include "ui/widgets/collectable_view.h"

#include "engine/field_binder.h"
#include "engine/set_active.h"

namespace ui {
namespace {

using engine::SetActive;

}  // namespace

void CollectableView::DeclareFields(engine::FieldSink& f) {
  f("_regularCardBorder", _regularCardBorder);
  f("_rareCardBorder", _rareCardBorder);
  f("_manyCardsBackground", _manyCardsBackground);
  f("_star1", _star1);
  f("_star2", _star2);
  f("_star3", _star3);
  f("_plantIcon", _plantIcon);
  engine::Behaviour::DeclareFields(f);
}

void CollectableView::Initialize(int stars, int quantity, app::CollectibleGroupType type) {
  const bool rare = stars == 4;
  const bool familiar = type == app::CollectibleGroupType::Familiars;
  // Each part is set once to what it shows: a grid refilling many cards pays for every switch.
  SetActive(_star1, familiar && stars == 1);
  SetActive(_star2, familiar && stars == 2);
  SetActive(_star3, familiar && stars == 3);
  SetActive(_plantIcon, !familiar);
  SetActive(_rareCardBorder, rare);
  SetActive(_regularCardBorder, !rare);
  SetActive(_manyCardsBackground, quantity > 2);
}

}  // namespace ui
