#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "core/di/scene_object.h"
#include "world/character_control.h"

namespace engine {
class FieldSink;
}

namespace world {

// On the main camera in a world location: keeps the camera a fixed distance behind the heroine along its
// view, lifted by an offset, without turning it.
class FollowTargetAutoOffset final : public core::di::SceneObject {
 public:
  // The interpolation speed: at this frame rate or slower the camera lands on its goal in one frame.
  static constexpr float kFollowSpeed = 25.f;

  std::shared_ptr<world::CharacterControl> CharacterControl;

  void Init(float distToChar) { _distToChar = distToChar; }
  float DistToChar() const { return _distToChar; }

 protected:
  void Update() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("CharacterControl", CharacterControl);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  glm::vec3 _offset{0.f, 0.5f, 0.f};
  float _distToChar = 0.f;
};

}  // namespace world
