#pragma once

#include "engine/event.h"

namespace attic {

// The heroine chooser as the map and the tutorial follow it: OnCharacterChange after the chosen heroine and
// clothes were applied, OnConfirmWindowShown each time the chooser window opens. The chooser's mediator
// implements it and is registered under it.
class ICharacterChangeMediator {
 public:
  virtual ~ICharacterChangeMediator() = default;
  virtual engine::Event<>& OnCharacterChange() = 0;
  virtual engine::Event<>& OnConfirmWindowShown() = 0;
};

}  // namespace attic
