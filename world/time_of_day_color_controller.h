/*
 * Declares the colour sets and the controller that fades between them. Sets are looked up by name
 * and weather together, so one name can have a sunny and a rainy variant. A change runs from
 * CurrentTimeOfDay to the chosen set and then stores that set as the start of the next one.
 */
#pragma once

#include <string>
#include <vector>

#include "core/di/scene_object.h"
#include "core/enum_info.h"
#include "engine/color.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/routines/coroutine.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace world {

#define GLIMMER_WEATHER_TYPE(X) X(sunny, 0) X(rainy, 1)
GLIMMER_ENUM(WeatherType, GLIMMER_WEATHER_TYPE)

// One named colour set of a scene's time-of-day tool.
struct TimeOfDayColorParameters {
  std::string Name;
  WeatherType WeatherAtTime = WeatherType::sunny;
  bool Addictive = false;
  engine::Color DayColor{1.f, 1.f, 1.f, 1.f};
  bool DayColorMultiply = false;
  // Reaches the shader as one minus this value, after clamping to 0..1.
  float LightmapOpacity = 1.f;
  engine::Color NightColorForUnlits{1.f, 1.f, 1.f, 1.f};
  engine::Color HighlightsColor{0.f, 0.f, 0.f, 0.f};
  float HighlightsLightnessAmount = 0.f;
  engine::Color FogColor{1.f, 1.f, 1.f, 1.f};
  float FogStart = 28.4f;
  float FogEnd = 97.8f;
  engine::Color CameraBackgroundColor{1.f, 1.f, 1.f, 1.f};

  void DeclareFields(engine::FieldSink& f);
};

// A scene tool that moves the shader globals, the fog and the camera background to named colour sets of its
// own, stepping once per fixed step.
class TimeOfDayColorController final : public core::di::SceneObject {
 public:
  engine::Ref<engine::Camera> Camera;

  // Length of a fade, in the unit of fixedDeltaTime, which divides it to give the number of steps.
  float _TweenTime = 2.f;
  std::vector<TimeOfDayColorParameters> _TimeOfDayColorParameters;
  // Start values of the next fog and shader fade. ChangeFog and ChangeColorOfShaders called
  // directly leave it unchanged.
  TimeOfDayColorParameters CurrentTimeOfDay;

  void ChangeTimeOfDayByNameOnly(const std::string& name);
  void ChangeTimeOfDayByName(const std::string& name, WeatherType weather);
  void ChangeTimeOfDay(const TimeOfDayColorParameters& TimeOfDay);
  void ChangeFog(const TimeOfDayColorParameters& target, float time, const TimeOfDayColorParameters& current);
  void ChangeColorOfShaders(const TimeOfDayColorParameters& target, float time, const TimeOfDayColorParameters& current);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("Camera", Camera);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  // The sets are taken by value because the coroutine goes on after the caller's references may
  // have ended.
  engine::Coroutine FogRoutine(TimeOfDayColorParameters target, float time, TimeOfDayColorParameters current);
  engine::Coroutine ColorRoutine(TimeOfDayColorParameters target, float time, TimeOfDayColorParameters current);
};

}  // namespace world
