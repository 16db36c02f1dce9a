/*
 * Hands the quest rows to the field sink before the base's fields.
 */
#include "ui/hud/hud_collectables_view.h"

#include "engine/field_binder.h"

namespace ui {

void HUDCollectablesView::DeclareFields(engine::FieldSink& f) {
  f("_questItems", _questItems);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace ui
