/*
 * Links a scene object's tap processor to the interactive objects' manager. Creation subscribes to
 * the processor, start registers the object and fetches its saved state, and destruction undoes
 * both. A tap raises the clicked event with the id and the current position.
 */
#include "world/interactive_object.h"

#include "engine/delegate.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/transform.h"

namespace world {

void InteractiveObject::DeclareFields(engine::FieldSink& f) {
  f("_activeMark", _activeMark);
  f("_id", _id);
  f("_actionTapProcessor", _actionTapProcessor);
  core::di::SceneObject::DeclareFields(f);
}

void InteractiveObject::OnCreate() {
  core::di::SceneObject::OnCreate();
  ActionTapProcessor* processor = _actionTapProcessor.Get();
  if (!processor) {
    engine::Log::Error("_actionTapProcessor is null", this);
    return;
  }
  processor->OnTap.Subscribe(engine::MakeDelegate(this, &InteractiveObject::OnTap));
}

engine::Ref<IInteractiveObject> InteractiveObject::Self() { return engine::Ref<IInteractiveObject>::FromThis(this); }

void InteractiveObject::OnStart() {
  // Without a manager the object keeps the visibility and mark it was authored with.
  if (!InteractiveObjectsManager) return;
  InteractiveObjectsManager->RegisterInteractiveObject(Self());
  // The manager's answers are applied here so that an object loaded later still shows flags that
  // were set before it existed.
  SetIsVisible(InteractiveObjectsManager->CheckIfVisible(_id));
  SetIsActive(InteractiveObjectsManager->CheckIfActive(_id));
}

void InteractiveObject::OnDestroy() {
  // The processor may outlive this component; it must not call into it afterwards.
  if (ActionTapProcessor* processor = _actionTapProcessor.Get())
    processor->OnTap.Unsubscribe(engine::MakeDelegate(this, &InteractiveObject::OnTap));
  if (InteractiveObjectsManager) InteractiveObjectsManager->UnregisterInteractiveObject(Self());
}

void InteractiveObject::OnTap(engine::Node&) { clicked_.Raise(_id, Position()); }

glm::vec3 InteractiveObject::Position() const { return GetTransform().GetPosition(); }

// Switches the whole node, mark included; registration is untouched, so the manager can show the
// object again.
void InteractiveObject::SetIsVisible(bool visible) { GetNode().SetActive(visible); }

void InteractiveObject::SetIsActive(bool active) {
  if (engine::Node* mark = _activeMark.Get()) mark->SetActive(active);
}

}  // namespace world
