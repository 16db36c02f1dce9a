#pragma once

#include <string>

#include "engine/event.h"
#include "domain/world/interactive_object_id.h"

namespace ui {

// The dialogue box as scripts use it. The dialogue window's mediator implements it and is registered under
// it. A caller that waits for the player subscribes to ContinueButtonClicked before showing its line.
class IDialogueMediator {
 public:
  virtual ~IDialogueMediator() = default;

  virtual engine::Event<>& ContinueButtonClicked() = 0;
  // One line (a localisation key) of that speaker, the heroine's own box when `isSelfMessage`, the phone
  // portrait when `isPhoneMessage`.
  virtual void ShowMessage(world::InteractiveObjectID id, const std::string& text, bool isSelfMessage,
                           bool isPhoneMessage) = 0;
};

}  // namespace ui
