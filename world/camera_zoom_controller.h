#pragma once

#include "core/enum_info.h"
#include "engine/animation/animation_curve.h"
#include "engine/input.h"
#include "world/camera_touch_controller.h"

namespace world {

#define GLIMMER_RELAX_STATE(X) X(Near, 0) X(Far, 1)
GLIMMER_ENUM(RelaxState, GLIMMER_RELAX_STATE)

// Two-finger zoom of the attic camera along the world z between the bounds' Near and Far: a spread of one
// screen height moves the zoom factor by 3 (towards Near); after the fingers lift, the last step carries on,
// 0.89 of the one before each frame, clamped at the limits. It reads the raw touches whatever the windows do.
// Built up, it puts the camera half-way.
class CameraZoomController final : public CameraTouchController, public core::di::IDependent {
 public:
  float _speed = 3.f;
  float _attenuation = 0.89f;
  // The weight of the scripted camera flights over their normalised time.
  engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

  void OnInjected() override;
  // The camera's world z; the setter changes z only.
  float Distance() const;
  void Distance(float z);
  // Tweens Distance to the far limit in half a second (not kept, not stoppable here).
  void ZoomFar();
  void Zoom(const engine::Touch& first, const engine::Touch& second);

  RelaxState GetRelaxState() const { return _relaxState; }
  void SetRelaxState(RelaxState state) { _relaxState = state; }
  // The far depth when relaxed far, else the near one.
  float RelaxTarget() const;
  float LerpCameraPosition() const { return _lerpCameraPosition; }

 protected:
  void Update() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override { CameraTouchController::DeclareDependencies(d); }

 private:
  float FactorOf(float distance) const;

  float _deltaZPosition = 0.f;
  float _previouslyZPosition = 0.f;
  float _previouslyTouchDistance = 0.f;
  float _lerpCameraPosition = 0.f;
  RelaxState _relaxState = RelaxState::Near;
};

}  // namespace world
