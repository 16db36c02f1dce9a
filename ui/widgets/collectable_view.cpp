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
  for (const auto* part :
       {&_regularCardBorder, &_rareCardBorder, &_manyCardsBackground, &_star1, &_star2, &_star3, &_plantIcon})
    SetActive(*part, false);
  const bool rare = stars == 4;
  if (type == app::CollectibleGroupType::Familiars) {
    if (stars == 1) SetActive(_star1, true);
    if (stars == 2) SetActive(_star2, true);
    if (stars == 3) SetActive(_star3, true);
  } else {
    SetActive(_plantIcon, true);
  }
  SetActive(rare ? _rareCardBorder : _regularCardBorder, true);
  if (quantity > 2) SetActive(_manyCardsBackground, true);
}

}  // namespace ui
