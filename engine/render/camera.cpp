/*
 * Converts points between world, viewport and pixel space for a perspective camera, and keeps
 * enabled cameras listed in the engine's render module. Enabling adds the camera to that list and
 * disabling removes it; the static queries read the list and order it by depth. The pixel
 * conversions only scale by the target's or screen's size and leave the projection to the viewport
 * ones, which share the same half-angle tangent and aspect in both directions.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/render/layers.h"
#include "engine/render/render_module.h"
#include "engine/render/shader.h"
#include "engine/render_records.h"
#include "engine/transform.h"

namespace engine {

// The pointer only selects this overload by its type and is not read; the table is static, so the
// returned span stays valid.
std::span<const EnumName<CameraClearFlags>> FieldEnumNames(CameraClearFlags*) {
  static constexpr EnumName<CameraClearFlags> kNames[] = {{"Skybox", CameraClearFlags::Skybox},
                                                          {"SolidColor", CameraClearFlags::SolidColor},
                                                          {"Depth", CameraClearFlags::Depth},
                                                          {"Nothing", CameraClearFlags::Nothing}};
  return kNames;
}

bool Camera::Renders(int layer) const { return LayerTable::MaskContains(cullingMask, layer); }

Camera* Camera::GetMain() {
  // The list comes sorted by depth, so of several tagged cameras the one with the lowest depth
  // wins.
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
  // A stable sort, so cameras of equal depth keep the order of the module's list.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

glm::vec2 Camera::PixelSize() const {
  if (targetTexture) return {static_cast<float>(targetTexture->GetWidth()), static_cast<float>(targetTexture->GetHeight())};
  const Screen& screen = GetEngine().GetScreen();
  return {static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight())};
}

float Camera::GetAspect() const {
  // Zero or a negative value counts as not set. A 1920 by 1080 picture then gives about 1.78, and
  // a height of 0 gives 1 rather than a division by zero.
  if (aspect_ > 0.f) return aspect_;
  const glm::vec2 size = PixelSize();
  return size.y > 0.f ? size.x / size.y : 1.f;
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string replacementTag) {
  replacementShader_ = std::move(shader);
  replacementTag_ = std::move(replacementTag);
}

void Camera::ResetReplacementShader() {
  replacementShader_.reset();
  replacementTag_.clear();
}

// Half the height of the view one unit ahead: the default 60 degrees gives tan 30, about 0.577.
float Camera::TanHalfFov() const { return std::tan(glm::radians(fieldOfView) * 0.5f); }

Ray Camera::ViewportPointToRay(const glm::vec3& viewportPoint) const {
  const float tanHalf = TanHalfFov();
  // The point in the camera's own frame on the plane one unit ahead.
  const glm::vec3 ahead((viewportPoint.x * 2.f - 1.f) * tanHalf * GetAspect(), (viewportPoint.y * 2.f - 1.f) * tanHalf,
                        1.f);
  const Transform& placement = GetTransform();
  const glm::quat rotation = placement.GetRotation();
  // The point has z 1, so scaling it by the near distance puts the origin on the near plane. With
  // 60 degrees, aspect 2 and near 0.3, viewport (1, 0.5) starts at about (0.346, 0, 0.3) in the
  // camera's frame.
  return Ray(placement.GetPosition() + rotation * (ahead * nearClipPlane), rotation * ahead);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const {
  const glm::vec2 size = PixelSize();
  return ViewportPointToRay({screenPoint.x / size.x, screenPoint.y / size.y, screenPoint.z});
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& worldPoint) const {
  const Transform& placement = GetTransform();
  const glm::vec3 local = glm::inverse(placement.GetRotation()) * (worldPoint - placement.GetPosition());
  const float tanHalf = TanHalfFov();
  // A point level with the camera has no projection; it is put at infinity rather than divided by zero.
  if (local.z == 0.f) return {local.x >= 0.f ? INFINITY : -INFINITY, local.y >= 0.f ? INFINITY : -INFINITY, 0.f};
  // Dividing by the half extent at this depth gives -1..1 across the view, then 0..1. Behind the
  // camera z is negative and mirrors x and y, so a result inside 0..1 is in front only when z is
  // positive.
  return {(local.x / (local.z * tanHalf * GetAspect()) + 1.f) * 0.5f, (local.y / (local.z * tanHalf) + 1.f) * 0.5f,
          local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
  const glm::vec3 viewport = WorldToViewportPoint(worldPoint);
  const glm::vec2 size = PixelSize();
  return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

void Camera::DeclareFields(FieldSink& f) {
  f("cullingMask", cullingMask);
  f("depth", depth);
  f("fieldOfView", fieldOfView);
  f("nearClipPlane", nearClipPlane);
  f("farClipPlane", farClipPlane);
  f("clearFlags", clearFlags);
  f("backgroundColor", backgroundColor);
  Behaviour::DeclareFields(f);
}

void Camera::OnEnable() { ModuleOf<detail::RenderModule>(GetEngine()).cameras.Add(*this); }

void Camera::OnDisable() { ModuleOf<detail::RenderModule>(GetEngine()).cameras.Remove(*this); }

}  // namespace engine
