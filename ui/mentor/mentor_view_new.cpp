/*
 * Shows and hides the mentor's window node and turns a press on the OK button into OnOkPressed.
 * The button is wired once injected and released in OnDestroy; a press does not hide the window by
 * itself, which is left to the listener.
 */
#include "ui/mentor/mentor_view_new.h"

#include "engine/field_binder.h"
#include "ui/localize.h"

namespace ui {

void MentorViewNew::DeclareFields(engine::FieldSink& f) {
  f("_window", _window);
  f("_textlabel", _textlabel);
  f("_okButton", _okButton);
  core::di::SceneObject::DeclareFields(f);
}

void MentorViewNew::OnInjected() {
  if (auto* button = _okButton.Get()) button->onClick.Subscribe(engine::MakeDelegate(this, &MentorViewNew::OnClick));
}

void MentorViewNew::OnDestroy() {
  if (auto* button = _okButton.Get()) button->onClick.Unsubscribe(engine::MakeDelegate(this, &MentorViewNew::OnClick));
}

void MentorViewNew::ShowAlert(const std::string& message) {
  if (auto* window = _window.Get()) window->SetActive(true);
  if (auto* label = _textlabel.Get()) label->text(Localize(message));
}

void MentorViewNew::HideView() {
  if (auto* window = _window.Get()) window->SetActive(false);
}

}  // namespace ui
