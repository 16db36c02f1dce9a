#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/di/scene_object.h"
#include "engine/assets.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/templates.h"
#include "engine/transform.h"
#include "scenarios/i_help_arrow_controller.h"

namespace scenarios {

// One pose of the arrow's inner part: local position, Euler rotation in degrees, scale.
struct TransformDefenition {
  glm::vec3 Position{0.f};
  glm::vec3 Rotation{0.f};
  glm::vec3 Size{1.f};

  void DeclareFields(engine::FieldSink& f);
};

// The 3D help arrow around the heroine: made from `_arrowPrefab` at the scene root, it circles the pivot at
// `_distanceFromPlayer` towards the controller's target, hides near it, and bends its inner part between
// three poses by how it faces the camera.
class HelpArrowView : public core::di::SceneObject, public core::di::IDependent {
 public:
  float _distanceForNearFade = 6.f;
  std::vector<TransformDefenition> _transformDefenitions;
  engine::Ref<engine::Transform> _rotateAxelPointer;
  engine::AssetRef<engine::Template> _arrowPrefab;
  float _distanceFromPlayer = 3.f;
  float smoothTime = 0.07f;

  std::shared_ptr<IHelpArrowController> HelpArrowController;
  engine::Ref<engine::Camera> Camera;

  void OnInjected() override;
  void OnDispose() override;
  engine::Node* Arrow() const { return _arrowInstanced.Get() ? &_arrowInstanced.Get()->GetNode() : nullptr; }

 protected:
  void Update() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnEnableChanged();
  void Pose();

  static constexpr std::array<float, 3> _angles{1.f, 0.f, -1.f};
  engine::Ref<engine::Transform> _arrowInstanced;
  engine::Ref<engine::Transform> _arrowChild;
  bool _calculateAim = false;
  glm::vec3 _targetWorldPos{0.f};
  engine::Ref<engine::Camera> _mainCamera;
  glm::vec3 velocity{0.f};
  engine::Event<>::Handler changedHandler_;
};

// A world pointer with a fixed target: it turns towards the target and fades out within `_targetDistance` of
// it, `_fadeTime` of alpha per second; without a target it is hidden at once. Its first child is the visible
// part, whose materials get the float "_alpha".
class TutorialPointer : public core::di::SceneObject {
 public:
  float _fadeTime = 1.f;
  float _targetDistance = 5.f;
  engine::Ref<engine::Transform> Target;

  engine::Ref<engine::Camera> Camera;

  float Alpha() const { return _alpha; }

 protected:
  void OnCreate() override;
  void Update() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void Apply();

  engine::Ref<engine::Transform> _pointer;
  float _alpha = 0.f;
};

}  // namespace scenarios
