#pragma once

#include <memory>

#include "core/di/container.h"
#include "core/di/scene_object.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "world/camera_bounds.h"

namespace world {

// The base of the attic camera's touch controllers on the main camera's node: the camera is taken when the
// component is created, before its build-up (the zoom's build-up moves it), and the limits of "CameraBounds"
// are looked for through the container, which answers none while the attic is not loaded.
class CameraTouchController : public core::di::SceneObject {
 public:
  float _touchDistance = 800.f;
  std::shared_ptr<core::di::Container> Container;

  CameraBounds* Bounds() const { return _bounds.Get(); }
  engine::Camera* GetCamera() const { return _camera.Get(); }

 protected:
  void OnBeforeBuildUp() override;
  // Asks the container for "CameraBounds" again; false while there is none.
  bool ResolveBounds();
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("Container", Container);
    core::di::SceneObject::DeclareDependencies(d);
  }

  engine::Ref<engine::Camera> _camera;
  engine::Ref<CameraBounds> _bounds;
};

}  // namespace world
