/*
 * Gives the host camera a child camera that draws only the outline mask, using a replacement
 * shader when it is found. The child starts as a copy of the host, then gets its own settings.
 */
#include "world/camera_outline_effect.h"

#include "engine/log.h"
#include "engine/node.h"
#include "engine/world.h"
#include "world/camera_attic_start_position.h"

namespace world {

void CameraOutlineEffect::OnCreate() {
  engine::Camera* host = GetComponent<engine::Camera>();
  if (!host) {
    engine::Log::Error("[CameraOutlineEffect] " + GetNode().GetName() + " has no camera to outline with");
    return;
  }
  engine::Node* child = GetWorld().CreateNode("OutlineCamera", &GetNode());
  outlineNode_ = engine::Ref<engine::Node>::FromThis(child);
  // Changed before the copy, so both cameras share the same near plane.
  host->nearClipPlane = 0.3f;
  engine::Camera* outline = child->AddComponent<engine::Camera>();
  outlineCamera_ = engine::Ref<engine::Camera>::FromThis(outline);
  CopyCamera(*outline, *host);
  // These overrides must follow CopyCamera, which would overwrite them. Clearing nothing leaves
  // the picture already drawn in place.
  outline->cullingMask = kOutlineMask;
  outline->clearFlags = engine::CameraClearFlags::Nothing;
  outline->depth = 0.f;
  outLineShader_ = engine::Shader::Find(kOutlineShader);
  if (!outLineShader_) {
    engine::Log::Warning(std::string("[CameraOutlineEffect] No shader \"") + kOutlineShader + "\"; no outline is drawn");
    return;
  }
  outline->SetReplacementShader(outLineShader_, kOutlineTag);
}

void CameraOutlineEffect::OnDestroy() {
  // The handle is empty if OnCreate found no host camera.
  if (engine::Node* child = outlineNode_.Get()) engine::DestroyImmediate(child);
}

}  // namespace world
