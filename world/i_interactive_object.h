#pragma once

#include <glm/glm.hpp>

#include "domain/world/interactive_object_id.h"
#include "engine/event.h"

namespace world {

// A tappable object of the loaded location as the interactive objects' manager sees it: it reports taps
// with its id and its own position, and shows or hides itself and its mark when told.
class IInteractiveObject {
 public:
  virtual ~IInteractiveObject() = default;
  virtual engine::Event<InteractiveObjectID, glm::vec3>& Clicked() = 0;
  virtual InteractiveObjectID ID() const = 0;
  virtual glm::vec3 Position() const = 0;
  // The whole object on or off.
  virtual void SetIsVisible(bool visible) = 0;
  // The mark shown while the id is active or marked; nothing without a mark.
  virtual void SetIsActive(bool active) = 0;
};

}  // namespace world
