#pragma once

#include <glm/glm.hpp>

#include "engine/behaviour.h"
#include "engine/field_binder.h"

namespace engine {

// Collider shapes as data, in the node's local space. The stand-in simulates no physics; a collider has an
// on/off switch ("enabled" in scene files) that scenes and scripts use to make it answer or not.
class Collider : public Behaviour {};

class BoxCollider final : public Collider {
 public:
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};

 protected:
  void DeclareFields(FieldSink& f) override {
    f("center", center);
    f("size", size);
    Collider::DeclareFields(f);
  }
};

class SphereCollider final : public Collider {
 public:
  glm::vec3 center{0.f};
  float radius = 0.5f;

 protected:
  void DeclareFields(FieldSink& f) override {
    f("center", center);
    f("radius", radius);
    Collider::DeclareFields(f);
  }
};

class CapsuleCollider final : public Collider {
 public:
  glm::vec3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;
  // The axis the capsule lies along: 0 = x, 1 = y, 2 = z.
  int direction = 1;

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
