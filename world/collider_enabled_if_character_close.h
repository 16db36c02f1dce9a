#pragma once

#include <memory>

#include "core/di/scene_object.h"
#include "engine/colliders.h"
#include "engine/object.h"
#include "world/character_control.h"

namespace engine {
class FieldSink;
}

namespace world {

// Keeps the collider of its own object switched on only while the heroine stands closer than _dist, so that
// a tap target or a trigger answers only near her.
class ColliderEnabledIfCharacterClose final : public core::di::SceneObject {
 public:
  std::shared_ptr<world::CharacterControl> CharacterControl;
  float _dist = 2.f;

 protected:
  void OnStart() override;
  void Update() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("CharacterControl", CharacterControl);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  engine::Ref<engine::Collider> _collider;
};

}  // namespace world
