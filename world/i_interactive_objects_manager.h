#pragma once

#include "engine/delegate.h"
#include "domain/world/interactive_object_id.h"

namespace world {

// The tappable objects as scripts use them. The interactive objects' manager implements it and is
// registered under it.
class IInteractiveObjectsManager {
 public:
  using ClickHandler = engine::Delegate<void()>;

  virtual ~IInteractiveObjectsManager() = default;

  // Adds the handler to the object's listeners once and makes the object tappable; a tap then reaches the
  // first listener only.
  virtual void SubscribeClickListener(InteractiveObjectID id, ClickHandler handler) = 0;
  // Removes that handler (the same object and method); the object stops listening with its last one.
  virtual void UnsubscribeClickListener(InteractiveObjectID id, const ClickHandler& handler) = 0;
  // The object of the loaded location reacts as if tapped (from the heroine's own position when
  // `ignoreDistance`); nothing when the loaded location has no such object.
  virtual void ForceClick(InteractiveObjectID id, bool ignoreDistance) = 0;
  // Stores the visibility and applies it to the objects of the loaded location.
  virtual void SetIsVisible(InteractiveObjectID id, bool visible) = 0;
};

}  // namespace world
