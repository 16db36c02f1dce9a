#pragma once

#include <glm/glm.hpp>

#include "domain/world/interactive_object_id.h"
#include "engine/delegate.h"
#include "engine/event.h"
#include "engine/object.h"

namespace world {

class IInteractiveObject;
class PlayerTeleporter;

// The tappable objects as the location's objects, the scripts, the help arrow and the cheats use them.
// InteractiveObjectsManager implements it and is registered under it.
class IInteractiveObjectsManager {
 public:
  using ClickHandler = engine::Delegate<void()>;

  virtual ~IInteractiveObjectsManager() = default;

  // The set of registered objects or teleporters changed.
  virtual engine::Event<>& OnRegisteredNpcChanged() = 0;
  // Every identity visible, inactive and unmarked.
  virtual void DEBUG_ShowAll() = 0;
  // Each once; the objects' taps reach the manager while they are registered.
  virtual void RegisterInteractiveObject(const engine::Ref<IInteractiveObject>& object) = 0;
  virtual void RegisterTeleport(const engine::Ref<PlayerTeleporter>& teleporter) = 0;
  virtual void UnregisterInteractiveObject(const engine::Ref<IInteractiveObject>& object) = 0;
  virtual void UnregisterTeleporter(const engine::Ref<PlayerTeleporter>& teleporter) = 0;
  // Stores the visibility and applies it to the objects of the loaded location.
  virtual void SetIsVisible(InteractiveObjectID id, bool visible) = 0;
  virtual bool CheckIfVisible(InteractiveObjectID id) = 0;
  // Active or marked.
  virtual bool CheckIfActive(InteractiveObjectID id) = 0;
  // Adds the handler to the object's listeners once and makes the object active; a tap then reaches the
  // first listener only.
  virtual void SubscribeClickListener(InteractiveObjectID id, ClickHandler handler) = 0;
  // Removes that handler (the same object and method); the object is inactive once its list is empty.
  virtual void UnsubscribeClickListener(InteractiveObjectID id, const ClickHandler& handler) = 0;
  // Where the object stands in the loaded location, or else the exit towards its location.
  virtual bool GetNpcPositionOrTeleportIfExists(InteractiveObjectID id, glm::vec3& position) = 0;
  // The object of the loaded location reacts as if tapped (from the heroine's own position when
  // `ignoreDistance`); nothing when the loaded location has no such object.
  virtual void ForceClick(InteractiveObjectID id, bool ignoreDistance) = 0;
};

}  // namespace world
