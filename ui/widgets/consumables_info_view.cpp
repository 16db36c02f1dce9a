/*
 * Puts a given text into the bound description label, and does nothing when that label cannot be
 * reached.
 */
#include "ui/widgets/consumables_info_view.h"

#include "engine/field_binder.h"

namespace ui {

void ConsumablesInfoView::DeclareFields(engine::FieldSink& f) {
  f("_description", _description);
  engine::Behaviour::DeclareFields(f);
}

void ConsumablesInfoView::SetDescription(const std::string& description) {
  if (auto* label = _description.Get()) label->SetText(description);
}

}  // namespace ui
