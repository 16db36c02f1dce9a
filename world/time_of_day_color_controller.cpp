/*
 * Fades the scene from one colour set to another over _TweenTime. A change by name looks up
 * matching sets and passes each to ChangeTimeOfDay, which tweens the camera background and starts
 * two routines, one for linear fog and one for the shader globals. The routines start from
 * CurrentTimeOfDay, so it is overwritten after they have been given the old values. The shader
 * keywords switch at once, while the colours are still moving.
 */
#include "world/time_of_day_color_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/render/lighting.h"
#include "engine/render/shader.h"
#include "engine/tween/tween_manager.h"
#include "world/illumination_controller.h"
#include "world/lighting_blend.h"

namespace world {
namespace {

// Keeps one of the two keywords on and the other off: enabling without disabling would leave both
// set after a change of mode.
void SwitchKeywords(bool multiply) {
  engine::Shader::EnableKeyword(multiply ? IlluminationController::kColorMultiply : IlluminationController::kColorNormal);
  engine::Shader::DisableKeyword(multiply ? IlluminationController::kColorNormal : IlluminationController::kColorMultiply);
}

}  // namespace

void TimeOfDayColorParameters::DeclareFields(engine::FieldSink& f) {
  f("Name", Name);
  f("WeatherAtTime", WeatherAtTime);
  f("Addictive", Addictive);
  f("DayColor", DayColor);
  f("DayColorMultiply", DayColorMultiply);
  f("LightmapOpacity", LightmapOpacity);
  f("NightColorForUnlits", NightColorForUnlits);
  f("HighlightsColor", HighlightsColor);
  f("HighlightsLightnessAmount", HighlightsLightnessAmount);
  f("FogColor", FogColor);
  f("FogStart", FogStart);
  f("FogEnd", FogEnd);
  f("CameraBackgroundColor", CameraBackgroundColor);
}

void TimeOfDayColorController::DeclareFields(engine::FieldSink& f) {
  f("_TweenTime", _TweenTime);
  f("_TimeOfDayColorParameters", _TimeOfDayColorParameters);
  f("CurrentTimeOfDay", CurrentTimeOfDay);
  core::di::SceneObject::DeclareFields(f);
}

void TimeOfDayColorController::ChangeTimeOfDayByNameOnly(const std::string& name) {
  ChangeTimeOfDayByName(name, WeatherType::sunny);
}

void TimeOfDayColorController::ChangeTimeOfDayByName(const std::string& name, WeatherType weather) {
  // A copy: a change may not reshape the list it walks, but CurrentTimeOfDay is assigned on the way.
  const std::vector<TimeOfDayColorParameters> sets = _TimeOfDayColorParameters;
  // There is no break, so sets sharing a name and weather are applied in list order and the last
  // one ends up in CurrentTimeOfDay. An unknown name changes nothing.
  for (const TimeOfDayColorParameters& set : sets)
    if (set.Name == name && set.WeatherAtTime == weather) ChangeTimeOfDay(set);
}

void TimeOfDayColorController::ChangeTimeOfDay(const TimeOfDayColorParameters& TimeOfDay) {
  if (engine::Camera* camera = Camera.Get()) {
    // The tween outlives this call, so its lambdas hold a Ref and test it: the camera may be gone
    // before _TweenTime is over.
    auto target = engine::Ref<engine::Camera>::FromThis(camera);
    GetEngine()
        .GetTweens()
        .To([target] { return target ? target->backgroundColor : engine::Color{}; },
            [target](const engine::Color& c) {
              if (target) target->backgroundColor = c;
            },
            TimeOfDay.CameraBackgroundColor, _TweenTime)
        .SetTarget(*camera);
  }
  ChangeFog(TimeOfDay, _TweenTime, CurrentTimeOfDay);
  ChangeColorOfShaders(TimeOfDay, _TweenTime, CurrentTimeOfDay);
  // Must come after the two calls above: the routines take their parameters by value and so keep
  // the old set as their start. Assigned earlier, start and target would be equal and the fade
  // would become a jump.
  CurrentTimeOfDay = TimeOfDay;
}

void TimeOfDayColorController::ChangeFog(const TimeOfDayColorParameters& target, float time,
                                         const TimeOfDayColorParameters& current) {
  StartRoutine(FogRoutine(target, time, current));
}

void TimeOfDayColorController::ChangeColorOfShaders(const TimeOfDayColorParameters& target, float time,
                                                    const TimeOfDayColorParameters& current) {
  SwitchKeywords(target.DayColorMultiply);
  StartRoutine(ColorRoutine(target, time, current));
}

// Both routines step t = fixed step x i / time for i below time / fixed step; the exact end is never written.
engine::Coroutine TimeOfDayColorController::FogRoutine(TimeOfDayColorParameters target, float time,
                                                       TimeOfDayColorParameters current) {
  const float fixed = GetEngine().GetTime().fixedDeltaTime;
  // With a time of 2 and a fixed step of 0.02, steps is 100 and i runs from 0 to 99, so t goes
  // from 0 to 0.99. A time of 0 gives no steps, and the fog colour and distances stay as they
  // were.
  const float steps = time / fixed;
  engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
  for (int i = 0; static_cast<float>(i) < steps; ++i) {
    const float t = fixed * static_cast<float>(i) / time;
    engine::RenderSettings::SetFogColor(Blend(current.FogColor, target.FogColor, t));
    engine::RenderSettings::SetFogStartDistance(Blend(current.FogStart, target.FogStart, t));
    engine::RenderSettings::SetFogEndDistance(Blend(current.FogEnd, target.FogEnd, t));
    co_await engine::NextFixedStep{};
  }
}

engine::Coroutine TimeOfDayColorController::ColorRoutine(TimeOfDayColorParameters target, float time,
                                                         TimeOfDayColorParameters current) {
  const float fixed = GetEngine().GetTime().fixedDeltaTime;
  const float steps = time / fixed;
  for (int i = 0; static_cast<float>(i) < steps; ++i) {
    const float t = fixed * static_cast<float>(i) / time;
    engine::Shader::SetGlobalColor(IlluminationController::kTimeOfDayColor, Blend(current.DayColor, target.DayColor, t));
    engine::Shader::SetGlobalFloat(IlluminationController::kLightnessAmount,
                                   Blend(current.HighlightsLightnessAmount, target.HighlightsLightnessAmount, t));
    engine::Shader::SetGlobalColor(IlluminationController::kHighlightsColor,
                                   Blend(current.HighlightsColor, target.HighlightsColor, t));
    engine::Shader::SetGlobalColor(IlluminationController::kUnlitColor,
                                   Blend(current.NightColorForUnlits, target.NightColorForUnlits, t));
    // The global holds the inverse of the set's opacity, clamped first: 0.25 is written as 0.75,
    // while 1.5 counts as 1 and is written as 0.
    engine::Shader::SetGlobalFloat(IlluminationController::kLightmapOpacity,
                                   1.f - std::clamp(Blend(current.LightmapOpacity, target.LightmapOpacity, t), 0.f, 1.f));
    co_await engine::NextFixedStep{};
  }
}

}  // namespace world
