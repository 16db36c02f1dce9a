/*
 * Declares a reward slot's icon, name and count to the engine's field sink.
 */
#include "progress/reward/reward_item.h"

#include "engine/field_binder.h"

namespace progress {

void RewardItem::DeclareFields(engine::FieldSink& f) {
  f("Icon", Icon);
  f("Name", Name);
  f("Count", Count);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace progress
