/*
 * Lends the main camera another camera's settings for the lifetime of this object. On injection
 * the main camera is saved into a disabled cache camera and then overwritten from the attic
 * camera; on destruction the saved settings are copied back.
 */
#include "world/camera_attic_start_position.h"

#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace world {

void CopyCamera(engine::Camera& to, const engine::Camera& from) {
  to.cullingMask = from.cullingMask;
  to.depth = from.depth;
  to.targetTexture = from.targetTexture;
  to.fieldOfView = from.fieldOfView;
  to.nearClipPlane = from.nearClipPlane;
  to.farClipPlane = from.farClipPlane;
  to.clearFlags = from.clearFlags;
  to.backgroundColor = from.backgroundColor;
  to.layerCullDistances = from.layerCullDistances;
  // An aspect is copied only if it was set explicitly; otherwise the target's own is reset, so an
  // earlier override does not survive the copy.
  if (from.HasAspectSet()) {
    to.SetAspect(from.GetAspect());
  } else {
    to.ResetAspect();
  }
  if (from.GetReplacementShader()) {
    to.SetReplacementShader(from.GetReplacementShader(), from.GetReplacementTag());
  } else {
    to.ResetReplacementShader();
  }
  to.GetNode().SetLayer(from.GetLayer());
  engine::Transform& placement = to.GetTransform();
  placement.SetPosition(from.GetTransform().GetPosition());
  placement.SetRotation(from.GetTransform().GetRotation());
}

void CameraAtticStartPosition::DeclareFields(engine::FieldSink& f) {
  f("AtticCamera", AtticCamera);
  core::di::SceneObject::DeclareFields(f);
}

void CameraAtticStartPosition::OnInjected() {
  engine::Node* holder = GetWorld().CreateNode("CacheCamera", &GetNode());
  engine::Camera* cache = holder->AddComponent<engine::Camera>();
  // Disabled because it only stores settings and must not render.
  cache->SetEnabled(false);
  _cacheCamera = engine::Ref<engine::Camera>::FromThis(cache);
  // The aliasing constructor joins the object's existing ownership to a Camera pointer. The
  // temporary shared pointer ends here, so the weak member does not keep the cache alive.
  cacheMemory_ = std::shared_ptr<engine::Camera>(cache->weak_from_this().lock(), cache);
  engine::Camera* main = Camera.Get();
  if (!main) {
    engine::Log::Error("[CameraAtticStartPosition] No main camera");
    return;
  }
  // The backup has to precede the copy from the attic camera, or the former settings would be
  // lost.
  CopyCamera(*cache, *main);
  if (engine::Camera* attic = AtticCamera.Get()) {
    CopyCamera(*main, *attic);
  } else {
    engine::Log::Error("[CameraAtticStartPosition] No attic camera set");
  }
}

void CameraAtticStartPosition::OnDestroy() {
  engine::Camera* main = Camera.Get();
  auto cache = cacheMemory_.lock();
  if (main && cache && !cache->IsDestroyed()) CopyCamera(*main, *cache);
}

}  // namespace world
