#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/field_binder.h"

namespace engine {

// Collider shapes as data, in the node's local space. The stand-in simulates no physics.
class BoxCollider final : public Component {
 public:
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};

 protected:
  void DeclareFields(FieldSink& f) override {
    f("center", center);
    f("size", size);
    Component::DeclareFields(f);
  }
};

class SphereCollider final : public Component {
 public:
  glm::vec3 center{0.f};
  float radius = 0.5f;

 protected:
  void DeclareFields(FieldSink& f) override {
    f("center", center);
    f("radius", radius);
    Component::DeclareFields(f);
  }
};

class CapsuleCollider final : public Component {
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
    Component::DeclareFields(f);
  }
};

}  // namespace engine
