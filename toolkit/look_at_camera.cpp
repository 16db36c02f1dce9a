/*
 * Aims a node at the injected camera on each update.
 */
#include "toolkit/look_at_camera.h"

#include "core/di/injectable.h"
#include "engine/transform.h"

namespace toolkit {

void LookAtCamera::DeclareDependencies(core::di::DependencySink& d) {
  d("Camera", Camera);
  core::di::SceneObject::DeclareDependencies(d);
}

void LookAtCamera::DeclareFields(engine::FieldSink& f) {
  f("_ignoreY", _ignoreY);
  core::di::SceneObject::DeclareFields(f);
}

void LookAtCamera::Update() {
  const engine::Camera* camera = Camera.Get();
  if (!camera) return;
  engine::Transform& t = GetTransform();
  glm::vec3 target = camera->GetTransform().GetPosition();
  // Taking the node's own height keeps the aim horizontal: a node at y 2 and a camera at y 5 give
  // a target at y 2.
  if (_ignoreY) target.y = t.GetPosition().y;
  t.LookAt(target, engine::kUp);
}

}  // namespace toolkit
