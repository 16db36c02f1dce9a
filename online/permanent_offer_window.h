#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/button.h"

namespace online {

// The permanent offer window's template component: a back button and a button to the bank. The HUD opens
// the window and connects both.
class PermanentOfferWindow : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> _backButton;
  engine::Ref<engine::ui::Button> _toBankButton;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace online
