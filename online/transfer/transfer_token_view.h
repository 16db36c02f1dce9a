#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace online {

// The window in which the player types a transfer code: an input field, a confirm button, a close button
// and the fader behind the window. It holds no state; the token manager acts on its events.
class TransferTokenView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::InputField> _input;
  engine::Ref<engine::ui::Button> _faderButton;
  engine::Ref<engine::ui::Button> _confirmButton;
  engine::Ref<engine::ui::Button> _closeButton;

  engine::Event<> Cancelled;
  // The code as typed, without the blanks around it; never empty.
  engine::Event<const std::string&> Confirmed;

  // Empties the input and shows the window.
  void Show();
  void Close();
  void ConfirmButtonClicked();
  void CloseButtonClicked() { Cancelled.Raise(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace online
