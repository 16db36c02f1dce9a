#pragma once

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"

namespace online {

// The social-network sign-in window: join, cancel, and the fader behind it (which cancels too).
class AuthorizeVkView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> _cancelButton;
  engine::Ref<engine::ui::Button> _faderButton;
  engine::Ref<engine::ui::Button> _joinButton;

  engine::Event<> CloseButtonClicked;
  engine::Event<> JoinButtonClicked;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void OnClose() { CloseButtonClicked.Raise(); }
  void OnJoin() { JoinButtonClicked.Raise(); }
};

}  // namespace online
