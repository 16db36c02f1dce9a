#include "engine/render/camera.h"

#include <algorithm>

#include "engine/field_binder.h"
#include "engine/render/layers.h"
#include "engine/render/render_module.h"

namespace engine {

bool Camera::Renders(int layer) const { return LayerTable::MaskContains(cullingMask, layer); }

Camera* Camera::GetMain() {
  for (Camera* camera : GetAllCameras())
    if (camera->CompareTag(kMainCameraTag)) return camera;
  return nullptr;
}

std::vector<Camera*> Camera::GetAllCameras() {
  std::vector<Camera*> out;
  auto* module = FindCurrentModule<detail::RenderModule>();
  if (!module) return out;
  module->cameras.ForEach([&](Camera& c) {
    if (c.IsActiveAndEnabled()) out.push_back(&c);
  });
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::DeclareFields(FieldSink& f) {
  f("cullingMask", cullingMask);
  f("depth", depth);
  Behaviour::DeclareFields(f);
}

void Camera::OnEnable() { ModuleOf<detail::RenderModule>(GetEngine()).cameras.Add(*this); }

void Camera::OnDisable() { ModuleOf<detail::RenderModule>(GetEngine()).cameras.Remove(*this); }

}  // namespace engine
