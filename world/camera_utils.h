#pragma once

#include <glm/glm.hpp>

#include "core/di/scene_object.h"
#include "engine/render/camera.h"

namespace world {

// Picking scene objects through a camera.
class CameraUtils {
 public:
  CameraUtils() = delete;

  // Casts the ray through the screen point (pixels; the camera node's IScreenRayProvider when it has one)
  // without a length limit against the mask: the first scene object on the hit collider's node or its parents,
  // and the hit point; on a miss none and the zero vector.
  static core::di::SceneObject* Pick(const engine::Camera& camera, glm::vec2 screenPosition, int layerMask);
  static core::di::SceneObject* Pick(const engine::Camera& camera, glm::vec2 screenPosition, int layerMask,
                                     glm::vec3& collisionPos);
};

}  // namespace world
