/*
 * Holds an edited string and mirrors it into a text component and a placeholder. Code, typing and
 * Backspace all change it through Store, which updates both visuals before it raises the change
 * event. Focus gates the keyboard: activation sets it, and ending the edit or being disabled
 * clears it.
 */
#include "engine/ui/input_field.h"

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/input.h"
#include "engine/ui/text.h"

namespace engine::ui {

void InputField::SetText(std::string text) { Store(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Store(std::move(text), false); }

void InputField::Store(std::string text, bool notify) {
  // Storing an equal text does nothing, so it raises no event.
  if (text == text_) return;
  text_ = std::move(text);
  if (Text* shown = textComponent_.Get()) shown->SetText(text_);
  ShowPlaceholder();
  if (notify) onValueChanged.Raise(text_);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text ? Ref<Text>::FromThis(text) : Ref<Text>();
  if (text) text->SetText(text_);
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder ? Ref<Graphic>::FromThis(placeholder) : Ref<Graphic>();
  ShowPlaceholder();
}

void InputField::ShowPlaceholder() {
  if (Graphic* hint = placeholder_.Get()) hint->SetEnabled(text_.empty());
}

void InputField::DeclareFields(FieldSink& f) {
  f("textComponent", textComponent_);
  f("placeholder", placeholder_);
  Selectable::DeclareFields(f);
}

void InputField::OnCreate() {
  Selectable::OnCreate();
  // Binding through DeclareFields writes the references directly, past the setters, so the display
  // is brought in line here.
  if (Text* shown = textComponent_.Get()) shown->SetText(text_);
  ShowPlaceholder();
}

void InputField::ActivateInputField() {
  if (CanReact()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Focus goes first, so a listener that calls this again raises no second event, and one that
  // reactivates the field keeps its focus.
  focused_ = false;
  onEndEdit.Raise(text_);
}

bool InputField::Type(std::string_view characters) {
  if (!focused_ || !CanReact()) return false;
  SetText(text_ + std::string(characters));
  return true;
}

void InputField::OnPointerClick(const PointerData&) { ActivateInputField(); }
void InputField::OnSubmit() { ActivateInputField(); }

void InputField::Update() {
  if (!focused_) return;
  const Input& input = GetEngine().GetInput();
  if (input.GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
    // Remove one whole UTF-8 character: continuation bytes are 10xxxxxx.
    std::size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    // For a one-byte letter followed by a two-byte one, `end` moves from 2 to 1 and the first
    // letter stays.
    SetText(text_.substr(0, end));
  }
  // Handled after Backspace, so with both keys in one frame onEndEdit carries the shortened text.
  if (input.GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

// Losing the field (hidden window) drops the focus without ending the edit.
void InputField::OnDisable() { focused_ = false; }

}  // namespace engine::ui
