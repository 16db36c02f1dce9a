/*
 * Keeps the current-builder slot in step with this container's lifetime and forwards both build-up
 * entry points to Container::BuildUp.
 */
#include "core/di/scene_object_builder.h"

#include "core/di/scene_object.h"

namespace core::di {
SceneObjectBuilder::SceneObjectBuilder() { SetCurrentBuilder(this); }

SceneObjectBuilder::~SceneObjectBuilder() {
  // Another builder may have taken the slot since; it must stay registered.
  if (CurrentBuilder() == this) SetCurrentBuilder(nullptr);
}

void SceneObjectBuilder::BuildUp(Injectable& object, std::shared_ptr<const void> keepAlive) {
  Container::BuildUp(object, std::move(keepAlive));
}

void SceneObjectBuilder::BuildUp(SceneObject& sceneObject) {
  Container::BuildUp(sceneObject, sceneObject.weak_from_this().lock());
}

}  // namespace core::di
