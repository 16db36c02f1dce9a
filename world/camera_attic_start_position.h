#pragma once

#include <memory>

#include "core/di/scene_object.h"
#include "engine/object.h"
#include "engine/render/camera.h"

namespace engine {
class FieldSink;
}

namespace world {

// Every setting of one camera given to another, placement (world position and rotation) and layer included.
// The on/off switch stays.
void CopyCamera(engine::Camera& to, const engine::Camera& from);

// In the attic scene: while it is loaded the main camera stands and sees as the attic's own camera does;
// when the attic unloads the main camera gets its former settings back.
class CameraAtticStartPosition final : public core::di::SceneObject, public core::di::IDependent {
 public:
  // Only a template of settings; it never renders.
  engine::Ref<engine::Camera> AtticCamera;
  engine::Ref<engine::Camera> Camera;

  void OnInjected() override;
  // The disabled camera under this object that holds the main camera's former settings.
  engine::Camera* CacheCamera() const { return _cacheCamera.Get(); }

 protected:
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("Camera", Camera);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  engine::Ref<engine::Camera> _cacheCamera;
  // The cache goes with this object's node, so when this one is destroyed the handle already reads as absent;
  // its memory stays until the end of the frame, and this reaches it until then.
  std::weak_ptr<engine::Camera> cacheMemory_;
};

}  // namespace world
