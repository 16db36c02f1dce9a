#pragma once

#include <memory>

#include "core/di/builder.h"
#include "core/di/container.h"

namespace core::di {

class SceneObject;

// The container of the composition root. Creating it makes it the current builder; destroying it clears
// the builder slot when the slot still points to it.
class SceneObjectBuilder final : public Container, public IBuilder {
 public:
  SceneObjectBuilder();
  ~SceneObjectBuilder() override;

  using Container::BuildUp;
  void BuildUp(Injectable& object, std::shared_ptr<const void> keepAlive) override;
  // Builds a scene component up (again: this bypasses its BuiltUp guard), kept alive by its node.
  void BuildUp(SceneObject& sceneObject);
};

}  // namespace core::di
