/*
 * Turns a screen point into a ray, casts it into the physics world and climbs from the hit
 * collider to its scene object.
 */
#include "world/camera_utils.h"

#include "engine/colliders.h"
#include "engine/node.h"
#include "engine/physics.h"

namespace world {

core::di::SceneObject* CameraUtils::Pick(const engine::Camera& camera, glm::vec2 screenPosition, int layerMask) {
  glm::vec3 ignored(0.f);
  return Pick(camera, screenPosition, layerMask, ignored);
}

core::di::SceneObject* CameraUtils::Pick(const engine::Camera& camera, glm::vec2 screenPosition, int layerMask,
                                         glm::vec3& collisionPos) {
  // Cleared before the cast, so a miss never leaves the caller's old value.
  collisionPos = glm::vec3(0.f);
  const glm::vec3 point(screenPosition, 0.f);
  const auto* provider = camera.GetNode().GetComponent<engine::IScreenRayProvider>();
  const engine::Ray ray = provider ? provider->ScreenPointToRay(point) : camera.ScreenPointToRay(point);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera.GetEngine(), ray, engine::Physics::kInfinity, layerMask, hit)) return nullptr;
  collisionPos = hit.point;
  // Null here means a hit without a scene object above it; collisionPos still holds the point,
  // unlike after a miss.
  return hit.collider->GetNode().GetComponentInParent<core::di::SceneObject>(true);
}

}  // namespace world
