#pragma once

#include <vector>

#include "core/di/scene_object.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// A location's list of the objects whose direct children fade when the world camera comes close.
class CameraFadeRoots final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Node>> _fadeRoots;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// On the world camera: scenery closer than the fade distance fades out over the fade time and is then hidden;
// once it is no longer close it shows again and regains its alpha over the same time.
class CameraFadeObjects final : public core::di::SceneObject {
 public:
  // A renderer's node being faded: seconds of fade, the frame it was last found close.
  struct FadeObject {
    engine::Ref<engine::Node> obj;
    float time = 0.f;
    int frame = 0;
    bool markedForRemove = false;
  };

  float _fadeDistance = 1.5f;
  float _fadeTime = 1.f;
  std::vector<engine::Ref<engine::Node>> _fadeRoots;

  const std::vector<FadeObject>& FadeObjects() const { return _fadeObjects; }

 protected:
  // Added at run time to the camera, it has no roots of its own: it takes those of the loaded location.
  void OnCreate() override;
  void LateUpdate() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  enum class FadeState { Visible, Fading, Faded };

  FadeState StateOf(float time) const;
  void AddObject(engine::Node& node, int frame);

  std::vector<FadeObject> _fadeObjects;
};

}  // namespace world
