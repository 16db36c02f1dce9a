#pragma once

#include "domain/world/interactive_object_id.h"

namespace scenarios {

// The help arrow as the HUD and the cheat panel steer it: the latest call wins, one target at a time. The
// tutorial's arrow controller implements it and is registered under it.
class IHelpArrowController {
 public:
  virtual ~IHelpArrowController() = default;
  virtual void EnableArrow(world::InteractiveObjectID interactiveObject) = 0;
  virtual void DisableArrow() = 0;
};

}  // namespace scenarios
