/*
 * Binds the window's three buttons to fields by name and forwards their clicks as two events, with
 * cancel and fader sharing one. The subscriptions made in OnCreate are taken back in OnDestroy, so
 * the fields must be bound before OnCreate runs.
 */
#include "online/authorization/authorize_vk_view.h"

#include "engine/field_binder.h"

namespace online {

void AuthorizeVkView::DeclareFields(engine::FieldSink& f) {
  f("_cancelButton", _cancelButton);
  f("_faderButton", _faderButton);
  f("_joinButton", _joinButton);
  engine::Behaviour::DeclareFields(f);
}

void AuthorizeVkView::OnCreate() {
  // A button that is not bound is skipped, and the others still work.
  if (auto* button = _cancelButton.Get()) button->onClick.Subscribe(engine::MakeDelegate(this, &AuthorizeVkView::OnClose));
  if (auto* button = _faderButton.Get()) button->onClick.Subscribe(engine::MakeDelegate(this, &AuthorizeVkView::OnClose));
  if (auto* button = _joinButton.Get()) button->onClick.Subscribe(engine::MakeDelegate(this, &AuthorizeVkView::OnJoin));
}

void AuthorizeVkView::OnDestroy() {
  if (auto* button = _cancelButton.Get())
    button->onClick.Unsubscribe(engine::MakeDelegate(this, &AuthorizeVkView::OnClose));
  if (auto* button = _faderButton.Get()) button->onClick.Unsubscribe(engine::MakeDelegate(this, &AuthorizeVkView::OnClose));
  if (auto* button = _joinButton.Get()) button->onClick.Unsubscribe(engine::MakeDelegate(this, &AuthorizeVkView::OnJoin));
}

}  // namespace online
