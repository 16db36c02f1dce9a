/*
 * Animates water by writing wrapped time and offset values to a material or to shader globals,
 * once per fixed step. WaterControllerSimple and WaterController_Curve write to the renderer that
 * OnStart finds on their node; the two global forms write shader globals and need no renderer. The
 * curve classes run two clocks: _timer goes through Advance and is wrapped, while timer stays
 * unwrapped and is where the curves are read.
 */
#include "world/water_controllers.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render/shader.h"

namespace world {
namespace {

constexpr float kClockStep = 0.01f;
constexpr const char* kRippleTex = "_RippleTex";

engine::Renderer* OwnRenderer(engine::Behaviour& self, engine::Ref<engine::Renderer>& rend) {
  if (engine::Renderer* renderer = self.GetNode().GetComponent<engine::Renderer>())
    rend = engine::Ref<engine::Renderer>::FromThis(renderer);
  return rend.Get();
}

void WarnOnce(bool& warned, const engine::Behaviour& self, const char* type, const std::string& problem) {
  if (warned) return;
  warned = true;
  engine::Log::Warning(std::string("[") + type + "] '" + self.GetNode().GetName() + "': " + problem +
                       "; the write is skipped");
}

}  // namespace

void WaterControllerSimple::DeclareFields(engine::FieldSink& f) {
  f("_speedX", _speedX);
  f("_speedY", _speedY);
  f("_Opacity", _Opacity);
  f("_Clamp", _Clamp);
  engine::Behaviour::DeclareFields(f);
}

void WaterControllerSimple::OnStart() {
  engine::Renderer* renderer = OwnRenderer(*this, rend);
  const auto material = renderer ? renderer->GetSharedMaterial() : nullptr;
  if (!material || !material->HasTexture(kRippleTex)) {
    WarnOnce(warned_, *this, "WaterControllerSimple", "its material has no \"_RippleTex\"");
    return;
  }
  // Read once: a tile changed later in the material does not move the wrap points.
  _uv_tile = material->GetTextureScale(kRippleTex);
  hasRipple_ = true;
}

void WaterControllerSimple::FixedUpdate() {
  // Overrides a loaded value on each step, so y wraps at the tile itself.
  _Clamp = 1.f;
  _timer += kClockStep;
  engine::Renderer* renderer = rend.Get();
  const auto material = renderer ? renderer->GetMaterial() : nullptr;
  // Without the ripple texture there is nothing to animate (warned at start).
  if (!material || !hasRipple_) return;
  if (_uv_tile.x == 0.f || _Clamp * _uv_tile.y == 0.f) {
    WarnOnce(warned_, *this, "WaterControllerSimple", "a zero tile of \"_RippleTex\"");
    return;
  }
  // At _timer 10 with speed 0.23 and tile 1, the product 2.3 wraps to 0.3. fmod keeps the sign of
  // its first argument, so a negative speed gives offsets between minus the tile and 0.
  const float x = std::fmod(_timer * _speedX, _uv_tile.x);
  const float y = std::fmod(_timer * _speedY, _Clamp * _uv_tile.y);
  material->SetFloat("_InTime", y);
  material->SetFloat("_RippleOpacity", _Opacity);
  material->SetTextureOffset(kRippleTex, glm::vec2(x, y));
}

void WaterControllerSimpleGlobal::DeclareFields(engine::FieldSink& f) {
  f("_speedX", _speedX);
  f("_speedY", _speedY);
  f("_Clamp", _Clamp);
  engine::Behaviour::DeclareFields(f);
}

void WaterControllerSimpleGlobal::OnStart() { OwnRenderer(*this, rend); }

void WaterControllerSimpleGlobal::FixedUpdate() {
  _timer += kClockStep;
  if (_Clamp == 0.f) {
    WarnOnce(warned_, *this, "WaterControllerSimpleGlobal", "a zero _Clamp");
    return;
  }
  // With a _Clamp of 8 and _timer at 40, the time wraps to 0 and an offset at speed 0.23 wraps
  // from 9.2 to 1.2.
  engine::Shader::SetGlobalFloat("_InTimeGlobal", std::fmod(_timer, _Clamp));
  engine::Shader::SetGlobalFloat("_OffsetXGlobal", std::fmod(_timer * _speedX, _Clamp));
  engine::Shader::SetGlobalFloat("_OffsetYGlobal", std::fmod(_timer * _speedY, _Clamp));
}

void WaterController_Curve::DeclareFields(engine::FieldSink& f) {
  f("_OffsetX", _OffsetX);
  f("_OffsetY", _OffsetY);
  f("_Opacity", _Opacity);
  f("_Clamp", _Clamp);
  engine::Behaviour::DeclareFields(f);
}

void WaterController_Curve::OnStart() { OwnRenderer(*this, rend); }

// The clock moves on even when false is returned. Below _Clamp the time passes unchanged: with a
// _Clamp of 2, 1.5 stays 1.5 and 2.5 becomes 0.5. Since _timer grows from 0, a zero _Clamp reaches
// the check before fmod.
bool WaterController_Curve::Advance(float& t) {
  _timer += kClockStep;
  t = _timer;
  if (_timer >= _Clamp) {
    if (_Clamp == 0.f) {
      WarnOnce(warned_, *this, "WaterController_Curve", "a zero _Clamp");
      return false;
    }
    t = std::fmod(_timer, _Clamp);
  }
  return true;
}

void WaterController_Curve::FixedUpdate() {
  float t = 0.f;
  if (Advance(t)) {
    engine::Renderer* renderer = rend.Get();
    if (const auto material = renderer ? renderer->GetMaterial() : nullptr) {
      material->SetFloat("_InTime", t);
      material->SetFloat("_OffsetX", _OffsetX.Evaluate(timer));
      material->SetFloat("_OffsetY", _OffsetY.Evaluate(timer));
      material->SetFloat("_RippleOpacity", _Opacity.Evaluate(timer));
      material->SetTextureOffset(kRippleTex, glm::vec2(_OffsetX.Evaluate(timer), _OffsetY.Evaluate(timer)));
    }
  }
  // Added after the writes, so the first step reads the curves at the initial timer; it also grows
  // in steps whose write was skipped.
  timer += GetEngine().GetTime().fixedDeltaTime;
}

void WaterController_CurveGlobal::FixedUpdate() {
  float t = 0.f;
  if (Advance(t)) {
    engine::Shader::SetGlobalFloat("_InTimeFoamGlobal", t);
    engine::Shader::SetGlobalFloat("_OffsetFoamXGlobal", _OffsetX.Evaluate(timer));
    engine::Shader::SetGlobalFloat("_OffsetFoamYGlobal", _OffsetY.Evaluate(timer));
    engine::Shader::SetGlobalFloat("_RippleOpacityFoamGlobal", _Opacity.Evaluate(timer));
  }
  timer += GetEngine().GetTime().fixedDeltaTime;
}

}  // namespace world
