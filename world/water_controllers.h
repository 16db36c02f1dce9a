#pragma once

#include <glm/vec2.hpp>

#include "engine/animation/animation_curve.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/render/renderer.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace world {

// Water scripts: each advances a private clock by 0.01 per fixed step, whatever the step's length, and
// writes ripple values from it. A remainder by zero (a zero tile or clamp) would write NaN: that write is
// skipped for the step, with one warning per component.

// Ripples on its own material: time and texture offset of "_RippleTex", wrapped at the texture's tile.
class WaterControllerSimple final : public engine::Behaviour {
 public:
  engine::Ref<engine::Renderer> rend;
  float _speedX = 0.23f;
  float _speedY = 0.23f;
  float _Opacity = 1.f;
  float _Clamp = 8.f;
  float _timer = 0.f;
  glm::vec2 _uv_tile{1.f, 1.f};

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override;
  void FixedUpdate() override;

 private:
  bool warned_ = false;
  bool hasRipple_ = false;
};

// The same clock into the global "_InTimeGlobal", "_OffsetXGlobal" and "_OffsetYGlobal".
class WaterControllerSimpleGlobal final : public engine::Behaviour {
 public:
  engine::Ref<engine::Renderer> rend;
  float _speedX = 0.23f;
  float _speedY = 0.23f;
  float _Clamp = 8.f;
  float _timer = 0.f;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override;
  void FixedUpdate() override;

 private:
  bool warned_ = false;
};

// Offsets and opacity from curves evaluated at `timer`, which grows by the real fixed-step length.
class WaterController_Curve : public engine::Behaviour {
 public:
  float timer = 0.f;
  engine::Ref<engine::Renderer> rend;
  engine::AnimationCurve _OffsetX;
  engine::AnimationCurve _OffsetY;
  engine::AnimationCurve _Opacity;
  float _timer = 0.f;
  float _Clamp = 2.f;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override;
  void FixedUpdate() override;
  // The wrapped clock, or none (warned once) when the clamp is zero.
  bool Advance(float& t);

 private:
  bool warned_ = false;
};

// The curve form into the foam globals, without a texture offset.
class WaterController_CurveGlobal final : public WaterController_Curve {
 public:
  WaterController_CurveGlobal() { _Clamp = 8.f; }

 protected:
  void FixedUpdate() override;
};

}  // namespace world
