#pragma once

#include <glm/vec3.hpp>

#include "domain/world/interactive_object_id.h"
#include "engine/event.h"

namespace scenarios {

// The help arrow as the HUD, the scenario waits and the cheat panel steer it, and as its view reads it: the
// latest call wins, one target at a time. HelpArrowController implements it and is registered under it.
class IHelpArrowController {
 public:
  virtual ~IHelpArrowController() = default;
  // Raised after every change of the wish or of the target search, also without a change of result.
  virtual engine::Event<>& OnEnableChanged() = 0;
  // Wanted, and a target position found.
  virtual bool IsArrowEnabled() const = 0;
  // The last target position found.
  virtual glm::vec3 ArrowTarget() const = 0;
  virtual void EnableArrow(world::InteractiveObjectID interactiveObject) = 0;
  virtual void DisableArrow() = 0;
};

}  // namespace scenarios
