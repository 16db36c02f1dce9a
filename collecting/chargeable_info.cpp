/*
 * Writes a description into the text widget bound as _description, and does nothing while that
 * reference is empty.
 */
#include "collecting/chargeable_info.h"

#include "engine/field_binder.h"

namespace collecting {

void ChargeableInfo::SetDescription(const std::string& text) {
  if (auto* description = _description.Get()) description->SetText(text);
}

void ChargeableInfo::DeclareFields(engine::FieldSink& f) {
  f("_description", _description);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace collecting
