/*
 * Binds the button's three widget references to their field names, then the base class's fields.
 */
#include "collecting/charge_tool_view.h"

#include "engine/field_binder.h"

namespace collecting {

void ChargeToolView::DeclareFields(engine::FieldSink& f) {
  f("ProgressImage", ProgressImage);
  f("ToolImage", ToolImage);
  f("Button", Button);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace collecting
