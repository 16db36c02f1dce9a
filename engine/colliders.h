#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/behaviour.h"
#include "engine/collider_shapes.h"
#include "engine/field_binder.h"
#include "engine/vector_math.h"

namespace engine {

class Collider;

// Implemented by behaviours that hear trigger overlaps (engine/physics.h): delivered in the fixed step to the
// active and enabled behaviours of both nodes when a pair starts or stops overlapping, and when one of its
// colliders goes away while overlapping.
class ITriggerListener {
 public:
  virtual ~ITriggerListener() = default;
  virtual void OnTriggerEnter(Collider& other) = 0;
  virtual void OnTriggerExit(Collider& other) = 0;
};

// Collider shapes as data, in the node's local space. The stand-in simulates no physics; colliders answer
// ray casts (engine/physics.h) while they are enabled on an active node, and "enabled" in scene files is the
// switch scenes and scripts use to make them answer or not. A trigger takes part in casts as the project's
// policy says (Physics::queriesHitTriggers).
class Collider : public Behaviour {
 public:
  bool isTrigger = false;

  // Where the ray enters the shape, no farther than maxDistance; none when it misses, starts inside or the
  // node is gone. `normal` faces the ray.
  struct Hit {
    float distance = 0.f;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
  };
  virtual std::optional<Hit> IntersectRay(const Ray& ray, float maxDistance) const = 0;
  // The shape where the node stands now, for trigger overlaps.
  virtual WorldShape GetWorldShape() const = 0;

 protected:
  void DeclareFields(FieldSink& f) override {
    f("isTrigger", isTrigger);
    Behaviour::DeclareFields(f);
  }
  void OnEnable() override;
  void OnDisable() override;
};

// An oriented box: the node's world transform, scale included, applied to the box at `center` of `size`.
class BoxCollider final : public Collider {
 public:
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};

  std::optional<Hit> IntersectRay(const Ray& ray, float maxDistance) const override;
  WorldShape GetWorldShape() const override;

 protected:
  void DeclareFields(FieldSink& f) override {
    f("center", center);
    f("size", size);
    Collider::DeclareFields(f);
  }
};

// A sphere of `radius` times the largest absolute scale of the node, about its transformed `center`.
class SphereCollider final : public Collider {
 public:
  glm::vec3 center{0.f};
  float radius = 0.5f;

  std::optional<Hit> IntersectRay(const Ray& ray, float maxDistance) const override;
  WorldShape GetWorldShape() const override;

 protected:
  void DeclareFields(FieldSink& f) override {
    f("center", center);
    f("radius", radius);
    Collider::DeclareFields(f);
  }
};

// A capsule along one local axis: `height` end to end (scaled by the axis's absolute scale), `radius` scaled
// by the larger absolute scale of the other two axes; a height below twice the radius makes a sphere.
class CapsuleCollider final : public Collider {
 public:
  glm::vec3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;
  // The axis the capsule lies along: 0 = x, 1 = y, 2 = z.
  int direction = 1;

  std::optional<Hit> IntersectRay(const Ray& ray, float maxDistance) const override;
  WorldShape GetWorldShape() const override;

 protected:
  void DeclareFields(FieldSink& f) override {
    f("center", center);
    f("radius", radius);
    f("height", height);
    f("direction", direction);
    Collider::DeclareFields(f);
  }
};

}  // namespace engine
