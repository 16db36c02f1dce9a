#pragma once

#include <glm/glm.hpp>

#include "core/di/scene_object.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "world/action_tap_processor.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// A tappable camera move: a tap on its processor's collider moves the main camera to `_direction`'s position
// in `_timeTakenDuringLerp` seconds, easing its angles towards `_direction`'s a little every frame (they are not
// forced at the end).
class ChangeCameraInVolume final : public core::di::SceneObject {
 public:
  engine::Ref<engine::Camera> Camera;
  engine::Ref<engine::Transform> _direction;
  engine::Ref<ActionTapProcessor> _tapProcessor;
  float _timeTakenDuringLerp = 4.f;

  // Stops listening to the tap processor.
  void Destroy();
  void StartChangeCamera(engine::Node& tapped);

  bool IsLerping() const { return _isLerping; }

 protected:
  void OnStart() override;
  void Update() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("Camera", Camera);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  bool _isLerping = false;
  float _timeStartedLerping = 0.f;
  glm::vec3 _startPosition{0.f};
  glm::vec3 _endPosition{0.f};
};

}  // namespace world
