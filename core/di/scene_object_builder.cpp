#include "core/di/scene_object_builder.h"

namespace core::di {
SceneObjectBuilder::SceneObjectBuilder() { SetCurrentBuilder(this); }

SceneObjectBuilder::~SceneObjectBuilder() {
  if (CurrentBuilder() == this) SetCurrentBuilder(nullptr);
}

void SceneObjectBuilder::BuildUp(Injectable& object, std::shared_ptr<const void> keepAlive) {
  Container::BuildUp(object, std::move(keepAlive));
}

}  // namespace core::di
