/*
 * Fades three lamp materials between a lit and a dark look when a heroine enters the point.
 * Entering schedules Switch after the configured delay; Switch starts the fades from the current
 * state and then flips that state. A missing renderer or material skips its own fade and leaves
 * the others running.
 */
#include "attic/heroines/attic_lamp_switcher.h"

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/material.h"
#include "engine/tween/tween_manager.h"

namespace attic {

namespace {
// The lamp's looks, lit and dark.
constexpr float kLampColorPowerOn = 1.86f;
constexpr float kLampShaftAlphaOn = 0.31f;
constexpr float kLampLightnessOn = 3.06f;
constexpr float kLampLightnessOff = 1.0f;
}  // namespace

void AtticLampSwitcher::DeclareFields(engine::FieldSink& f) {
  f("_plafon", _plafon);
  f("_lightShaft", _lightShaft);
  f("_plafonLight", _plafonLight);
  f("_delay", _delay);
  f("_duration", _duration);
  engine::Behaviour::DeclareFields(f);
}

void AtticLampSwitcher::OnEnter(CharacterAtticAgent&) { InvokeAfter([this] { Switch(); }, _delay, "Switch"); }

void AtticLampSwitcher::Switch() {
  engine::TweenManager& tweens = engine::Engine::Current().GetTweens();
  // The state before the switch, so true selects the dark values.
  const bool on = _isSwitchedOn;
  if (engine::Renderer* plafon = _plafon.Get())
    if (auto material = plafon->GetMaterial()) tweens.MaterialFloat(*material, kColorPower, on ? 0.0f : kLampColorPowerOn, _duration);
  if (engine::Renderer* shaft = _lightShaft.Get())
    if (auto material = shaft->GetMaterial()) {
      // Starts from the present colour so that the fade changes its alpha and keeps the tint.
      engine::Color colour = material->GetColor(kTintColor);
      colour.a = on ? 0.0f : kLampShaftAlphaOn;
      tweens.MaterialColor(*material, kTintColor, colour, _duration);
    }
  if (engine::Renderer* light = _plafonLight.Get())
    if (auto material = light->GetMaterial())
      tweens.MaterialFloat(*material, kLightness, on ? kLampLightnessOff : kLampLightnessOn, _duration);
  // Flips at once, while the fades may still run, so a further call heads the other way.
  _isSwitchedOn = !_isSwitchedOn;
}

}  // namespace attic
