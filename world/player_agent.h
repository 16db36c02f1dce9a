#pragma once

#include <memory>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/scenes/prefabs_provider.h"
#include "domain/collecting/i_plants_progress.h"
#include "core/di/scene_object.h"
#include "engine/animation/animator.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render/camera.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// The heroine's body in a location as character control sees it: walking orders in, reports out.
class IPlayerAgent {
 public:
  virtual ~IPlayerAgent() = default;
  // Movement started or its direction changed; movement stopped; plant cutting finished.
  virtual engine::Event<>& Moved() = 0;
  virtual engine::Event<>& Stopped() = 0;
  virtual engine::Event<>& CutPlantProgressComplete() = 0;
  // Walk (true) or stand (false).
  virtual void Move(bool move) = 0;
  // The walking direction on the ground: (x along world X, y along world Z).
  virtual void MoveDirection(glm::vec2 dir) = 0;
  // The heroine's world position; zero once her object is gone, and writes are then ignored.
  virtual glm::vec3 CurrentWorldPosition() const = 0;
  virtual void CurrentWorldPosition(const glm::vec3& position) = 0;
  // The steering camera's yaw in degrees (0..360); 0 without a camera.
  virtual float CameraYRotation() const = 0;
  virtual void ShowCutPlantProgress() = 0;
};

// The root motion step shared by the agent and the ruler: the animator's root position is cast along the
// navigation mesh from `from`; an edge that stops it pushes the heroine back by a fifth of the step along the
// edge's normal; the nearest mesh point within 4 units of the result (areas of the layer index of
// "Navigation", taken as a mask) is where she goes. None: she stays.
struct NavigationStep {
  static constexpr float kPushBack = 0.2f;
  static constexpr float kSampleDistance = 4.f;
  static constexpr const char* kNavigationLayer = "Navigation";

  // The last edge that stopped the motion.
  glm::vec3 cache{0.f};
  glm::vec3 normal{0.f};

  std::optional<glm::vec3> Next(const glm::vec3& from, const glm::vec3& rootPosition);
};

// The component on the root of the heroine's object in a location. It turns character control's orders into
// the animator's "Forward", "LockableAngle" and "NonLockableAngle", keeps her on the navigation mesh as the
// animator's root motion moves her, and owns the plant-cutting progress bar above her. The animator's states
// decide who turns her (RotationMode) and when the turning angle is frozen (CharacterLockAngle). With the
// animator on her own node the agent takes the root motion; with it on a child an AnimationRuler there does.
class PlayerAgent final : public core::di::SceneObject, public IPlayerAgent, public engine::IAnimatorMoveReceiver {
 public:
  static constexpr float kTargetDistance = 3.f;
  static constexpr float kTurnSpeed = 15.f;
  static constexpr const char* kForward = "Forward";
  static constexpr const char* kLockableAngle = "LockableAngle";
  static constexpr const char* kNonLockableAngle = "NonLockableAngle";

  engine::Ref<engine::Camera> Camera;
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  // The camera whose yaw steers; the injected one when unset.
  engine::Ref<engine::Camera> _camera;

  engine::Event<>& Moved() override { return moved_; }
  engine::Event<>& Stopped() override { return stopped_; }
  engine::Event<>& CutPlantProgressComplete() override { return cutPlantProgressComplete_; }
  void Move(bool move) override;
  void MoveDirection(glm::vec2 dir) override;
  glm::vec3 CurrentWorldPosition() const override;
  void CurrentWorldPosition(const glm::vec3& position) override;
  float CameraYRotation() const override;
  void ShowCutPlantProgress() override;

  void OnAnimatorMove(engine::Animator& animator) override;
  // The root motion step for an animator elsewhere: the ruler's cast starts from `from`.
  void ApplyRootMotion(const glm::vec3& from, const engine::Animator& animator, NavigationStep& step);

  bool CanUpdateAngle() const { return _canUpdateAngle; }
  // Becoming true copies the current angle into the lockable one.
  void CanUpdateAngle(bool value);
  bool RotateTransform() const { return _rotateTransform; }
  void RotateTransform(bool value) { _rotateTransform = value; }
  void UpdateAngle(float angle);

  float ForwardAmount() const { return _forwardAmount; }
  float LockableAngle() const { return _lockableAngle; }
  float NonLockableAngle() const { return _nonLockableAngle; }
  const glm::vec3& Target() const { return _target; }
  const glm::vec3& MoveTargetVector() const { return _moveTargetVector; }
  const NavigationStep& Step() const { return step_; }
  engine::Animator* GetAnimator() const { return _animator.Get(); }
  engine::Node* PlantsProgress() const { return plantsProgressNode_.Get(); }

 protected:
  void OnStart() override;
  void Update() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("Camera", Camera);
    d("PrefabsProvider", PrefabsProvider);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  void SetParameters();
  void MakePlantsProgress();
  void OnCutProgressComplete() { cutPlantProgressComplete_.Raise(); }
  void DrawDebug() const;

  engine::Event<> moved_;
  engine::Event<> stopped_;
  engine::Event<> cutPlantProgressComplete_;
  NavigationStep step_;
  glm::vec3 _target{0.f};
  glm::vec3 _moveTargetVector{0.f};
  engine::Ref<engine::Animator> _animator;
  bool _canUpdateAngle = true;
  float _lockableAngle = 0.f;
  float _nonLockableAngle = 0.f;
  float _forwardAmount = 0.f;
  bool _rotateTransform = false;
  engine::Ref<engine::Node> plantsProgressNode_;
  engine::Ref<collecting::IPlantsProgress> _plantsProgressView;
};

}  // namespace world
