/*
 * Binds the ad entry's two nodes and its button to fields by name.
 */
#include "online/bank/ads_item.h"

#include "engine/field_binder.h"

namespace online {

void AdsItem::DeclareFields(engine::FieldSink& f) {
  f("Enable", Enable);
  f("Disable", Disable);
  f("PlayAdsButton", PlayAdsButton);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace online
