/*
 * Writes a key's localised text to a text element. The element is looked up at creation and the
 * text is written on each enable, so it is fetched in the language selected at that moment.
 */
#include "app/localization/ui_text_localizer.h"

#include "app/localization/localization.h"
#include "core/text.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"

namespace app {

void UiTextLocalizer::DeclareFields(engine::FieldSink& f) {
  f("_append", _append);
  f("_localizedKey", _localizedKey);
  f("_text", _text);
  engine::Behaviour::DeclareFields(f);
}

void UiTextLocalizer::OnCreate() { FindText(); }

void UiTextLocalizer::OnEnable() { UpdateText(); }

void UiTextLocalizer::FindText() {
  if (!_text.Get()) _text = engine::Ref<engine::ui::Text>::FromThis(GetComponent<engine::ui::Text>());
}

void UiTextLocalizer::UpdateText() {
  // Repeated here so that a text element added after creation is still found; an element already
  // held is kept.
  FindText();
  engine::ui::Text* text = _text.Get();
  if (!text) {
    engine::Log::Error("[UiTextLocalizer] No text element on " + GetNode().GetPath());
    return;
  }
  // Blanks around the key are removed first, so a key entered as " PLAY " finds the text of
  // "PLAY".
  const std::string localized = Localization::Get(core::TrimWhiteSpace(_localizedKey)).value_or("");
  text->SetText(_append ? text->GetText() + " " + localized : localized);
}

}  // namespace app
