#pragma once

#include "core/di/scene_object.h"
#include "engine/field_binder.h"
#include "engine/object.h"
#include "engine/render/camera.h"

namespace toolkit {

// Turns the node every frame so that its forward axis points at the main camera (world up as up); with
// _ignoreY it only turns about the vertical, the target taken at the node's own height. Nothing happens
// while the camera is missing.
class LookAtCamera : public core::di::SceneObject {
 public:
  // Injected: the main camera (the container's unnamed camera).
  engine::Ref<engine::Camera> Camera;
  // Editor data.
  bool _ignoreY = false;

 protected:
  void Update() override;
  void DeclareDependencies(core::di::DependencySink& d) override;
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace toolkit
