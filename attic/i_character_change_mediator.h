#pragma once

#include "engine/event.h"

namespace attic {

// The heroine chooser as the map follows it: OnCharacterChange after the chosen heroine and clothes were
// applied. The chooser's mediator implements it and is registered under it.
class ICharacterChangeMediator {
 public:
  virtual ~ICharacterChangeMediator() = default;
  virtual engine::Event<>& OnCharacterChange() = 0;
};

}  // namespace attic
