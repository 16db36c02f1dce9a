/*
 * Binds a bonus entry's image and text, then the base class's fields.
 */
#include "online/offers/bonus_item.h"

#include "engine/field_binder.h"

namespace online {

void BonusItem::DeclareFields(engine::FieldSink& f) {
  f("Icon", Icon);
  f("Count", Count);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace online
