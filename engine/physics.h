#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "engine/vector_math.h"

namespace engine {

class Collider;
class Engine;

// The nearest collider a ray entered.
struct RaycastHit {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float distance = 0.f;
  Collider* collider = nullptr;
};

// Ray casts over the colliders of the current engine: exact ray-shape tests, no simulation. Triggers: after
// the FixedUpdate calls of each fixed step, every pair of enabled colliders on active nodes, at least one a
// trigger, whose layers meet, is tested for overlap; a pair that starts overlapping gets OnTriggerEnter on
// the behaviours of both nodes, one that stops (or loses a collider) OnTriggerExit. Nothing moves bodies:
// scripts move nodes by their transforms. A cast sees every
// enabled collider on an active node whose layer is in the mask; a ray that starts inside a shape does not
// hit it. Main thread only.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kAllLayers = -1;

  // Whether casts hit trigger colliders: one project-wide policy, on by default.
  static bool queriesHitTriggers;

  // The nearest hit within maxDistance (infinity: no limit); false, leaving `hit` alone, when there is none.
  static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);
  static bool Raycast(Engine& engine, const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);

  // Which layers' colliders meet in trigger tests: every pair by default, per engine, symmetric.
  static void SetLayerCollision(int layerA, int layerB, bool meet);
  static bool GetLayerCollision(int layerA, int layerB);
};

}  // namespace engine
