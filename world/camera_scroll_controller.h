#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "world/camera_touch_controller.h"
#include "world/frustum_result.h"
#include "world/game_input_mediator.h"

namespace world {

// One-finger scrolling of the attic camera: every drag step sets a velocity opposite to the finger (the world
// distance between the rays through the step's two viewport points at 800 units), which decays by 0.55 per
// frame (not time-scaled); every late frame the camera moves by it in x and y, is kept so that its view stays
// inside the bounds, and is turned to face the bounds' vertical axis.
class CameraScrollController final : public CameraTouchController, public core::di::IDependent {
 public:
  static constexpr float kTargetReach = 6.f;

  float _attenuation = 0.55f;
  std::shared_ptr<world::GameInputMediator> GameUiInput;

  void OnInjected() override;
  // A drag step in viewport units.
  void Scroll(glm::vec2 delta, glm::vec2 position);
  glm::vec3 InGameDelta(const glm::vec3& from, const glm::vec3& to) const;
  void MoveCameraAndSetToBounds(float dx, float dy);
  void CalcFrustumWidth();

  const glm::vec3& Velocity() const { return _velocity; }
  const FrustumResult& Result() const { return _result; }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("GameUiInput", GameUiInput);
    CameraTouchController::DeclareDependencies(d);
  }

 private:
  void Reaim();

  glm::vec3 _velocity{0.f};
  FrustumResult _result;
  glm::vec3 _target{0.f};
  std::shared_ptr<world::GameInputMediator> input_;
};

}  // namespace world
