/*
 * Turns taps in the transfer code window into events: a confirm tap raises Confirmed with the
 * trimmed text, while the close button and the fader both raise Cancelled. OnCreate and OnDestroy
 * must name the same buttons and handlers, or a subscription is left behind. Neither event hides
 * the window; that takes a call to Close.
 */
#include "online/transfer/transfer_token_view.h"

#include "engine/field_binder.h"
#include "engine/node.h"
#include "online/transfer/transfer_code.h"

namespace online {

void TransferTokenView::DeclareFields(engine::FieldSink& f) {
  f("_input", _input);
  f("_faderButton", _faderButton);
  f("_confirmButton", _confirmButton);
  f("_closeButton", _closeButton);
  engine::Behaviour::DeclareFields(f);
}

void TransferTokenView::OnCreate() {
  if (auto* button = _confirmButton.Get())
    button->onClick.Subscribe(engine::MakeDelegate(this, &TransferTokenView::ConfirmButtonClicked));
  if (auto* button = _closeButton.Get())
    button->onClick.Subscribe(engine::MakeDelegate(this, &TransferTokenView::CloseButtonClicked));
  if (auto* button = _faderButton.Get())
    button->onClick.Subscribe(engine::MakeDelegate(this, &TransferTokenView::CloseButtonClicked));
}

void TransferTokenView::OnDestroy() {
  if (auto* button = _confirmButton.Get())
    button->onClick.Unsubscribe(engine::MakeDelegate(this, &TransferTokenView::ConfirmButtonClicked));
  if (auto* button = _closeButton.Get())
    button->onClick.Unsubscribe(engine::MakeDelegate(this, &TransferTokenView::CloseButtonClicked));
  if (auto* button = _faderButton.Get())
    button->onClick.Unsubscribe(engine::MakeDelegate(this, &TransferTokenView::CloseButtonClicked));
}

void TransferTokenView::Show() {
  // The text is cleared before the node becomes active, so a code typed earlier does not reappear.
  if (auto* input = _input.Get()) input->SetText("");
  GetNode().SetActive(true);
}

void TransferTokenView::Close() { GetNode().SetActive(false); }

void TransferTokenView::ConfirmButtonClicked() {
  // A missing input field reads as empty text, which ends the handler just as a blank-only entry
  // does.
  const std::string code = TrimBlanks(_input ? _input->GetText() : std::string());
  if (code.empty()) return;
  Confirmed.Raise(code);
}

}  // namespace online
