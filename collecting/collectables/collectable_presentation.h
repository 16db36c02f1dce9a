#pragma once

#include <glm/glm.hpp>

#include "core/di/scene_object.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/render/camera.h"

namespace collecting {

// Keeps a flat picture facing the camera: straight at it, or (for a picture whose front faces backwards)
// along the line from the camera through the object.
class BillboardBehaviour : public core::di::SceneObject {
 public:
  engine::Ref<engine::Camera> Camera;
  bool _simpleY = false;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
  void Update() override;
};

// The collect icon pops up each time it is shown.
class CollectIconBehaviour : public engine::Behaviour {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The arrow above a collectable bobs up and down while it is shown.
class InteractiveArrowBehaviour : public engine::Behaviour {
 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::vec3 _defaultLocalPosition{0.f};
};

}  // namespace collecting
