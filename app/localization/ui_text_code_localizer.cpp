/*
 * Fills a localised template with a value supplied by code. Localize stores the value and writes
 * the finished text, and UpdateText repeats that with the stored value.
 */
#include "app/localization/ui_text_code_localizer.h"

#include "app/localization/localization.h"
#include "core/text.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/ui/text.h"

namespace app {

void UiTextCodeLocalizer::DeclareFields(engine::FieldSink& f) {
  f("_localizedKey", _localizedKey);
  f("_value", _value);
  engine::Behaviour::DeclareFields(f);
}

void UiTextCodeLocalizer::Localize(std::string value) {
  // Stored before the element is looked up, so the value is kept even when there is nothing to
  // show it on.
  _value = std::move(value);
  auto* text = GetComponent<engine::ui::Text>();
  if (!text) {
    engine::Log::Error("[UiTextCodeLocalizer] No text element on " + GetNode().GetPath());
    return;
  }
  // With the text "Level {p}" and the value "3" the element shows "Level 3".
  text->SetText(core::ReplaceAll(Localization::Get(_localizedKey).value_or(""), Placeholder, _value));
}

void UiTextCodeLocalizer::UpdateText() { Localize(_value); }

}  // namespace app
