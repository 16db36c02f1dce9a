/*
 * Fills the three figure labels of a tool, or empties them together with the inherited
 * description. SetParameters leaves the description alone, so a caller sets that separately.
 */
#include "collecting/tool_info.h"

#include <string>

#include "app/localization/localization.h"
#include "engine/field_binder.h"

namespace collecting {
namespace {

void Show(const engine::Ref<engine::ui::Text>& label, std::string text) {
  if (auto* l = label.Get()) l->SetText(std::move(text));
}

// A missing key becomes empty text, so the number is still shown: a speed of 5 with neither word
// found reads "5 /".
std::string Localized(const char* key) { return app::Localization::Get(key).value_or(""); }

}  // namespace

void ToolInfo::SetParameters(std::int32_t restoreSpeed, std::int32_t maxCharge, std::int32_t actionDelta) {
  const std::string unit = Localized("SCRIPTABLE_TEXTDB_TEXT_UNIT");
  const std::string hour = Localized("SCRIPTABLE_TEXTDB_TEXT_HOUR");
  Show(_restoreSpeed, std::to_string(restoreSpeed) + " " + unit + "/" + hour);
  Show(_maxCharge, std::to_string(maxCharge) + " " + unit);
  Show(_actionDelta, std::to_string(actionDelta) + " " + unit);
}

void ToolInfo::Clear() {
  SetDescription("");
  Show(_restoreSpeed, "");
  Show(_maxCharge, "");
  Show(_actionDelta, "");
}

void ToolInfo::DeclareFields(engine::FieldSink& f) {
  f("_restoreSpeed", _restoreSpeed);
  f("_maxCharge", _maxCharge);
  f("_actionDelta", _actionDelta);
  // The base class declares its own fields, which would otherwise stay unbound.
  ChargeableInfo::DeclareFields(f);
}

}  // namespace collecting
