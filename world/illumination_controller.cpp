/*
 * Chooses a lighting preset by location, light phase and weather, and writes it to global shader
 * properties, the fog and the camera background. Teleports, phase changes and weather changes all
 * lead to UpdateIlumination, which looks the preset up and hands it to SetIllumination; that
 * replaces the routine running on the scene's coroutine host. The routine, ChangeIllumination,
 * then writes once per frame until the target is reached. The attic mode drops the phase and
 * weather handlers, so atticMode_ must change together with Subscribe and Unsubscribe.
 */
#include "world/illumination_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/enum_info.h"
#include "engine/delegate.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render/lighting.h"
#include "engine/render/shader.h"
#include "engine/world.h"
#include "world/lighting_blend.h"

namespace world {
namespace {

// One bad channel, alpha included, is enough to reject the colour.
bool IsFinite(const engine::Color& c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// Covers the tween time and every value that Write blends. A numeric field added to Write needs a
// check here too, or a NaN could reach the shaders.
bool IsFinite(const app::IlluminationSettings& s) {
  return std::isfinite(s.TweenDuration) && IsFinite(s.DayColor) && std::isfinite(s.LightmapOpacity) &&
         IsFinite(s.NightColorForUnlits) && IsFinite(s.HighlightsColor) && std::isfinite(s.HighlightsLightnessAmount) &&
         IsFinite(s.FogColor) && std::isfinite(s.FogStart) && std::isfinite(s.FogEnd) &&
         IsFinite(s.CameraBackgroundColor);
}

std::string PresetName(const app::IlluminationSettings& s) {
  return core::EnumToString(s.LightCycle) + " " + core::EnumToString(s.Weather);
}

// %g drops trailing zeros, so 2 reads "2" and 1.5 reads "1.5"; six significant digits at most fit
// the buffer easily.
std::string Seconds(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
  return text;
}

}  // namespace

// Bad presets are reported once here but stay in the database; UpdateIlumination tests them again
// and passes over them.
void IlluminationController::OnInjected() {
  if (IlluminationDb) {
    for (const app::IlluminationSettingsPack& pack : IlluminationDb->Settings)
      for (const app::IlluminationSettings& preset : pack.Settings)
        if (!IsFinite(preset))
          engine::Log::Error("[IlluminationController] Pack " + core::EnumToString(pack.LevelTeleportID) + " preset " +
                             PresetName(preset) + " has a value that is not a number; it is skipped");
  }
  if (SceneManager)
    SceneManager->OnTeleportComplete().Subscribe(engine::MakeDelegate(this, &IlluminationController::OnSceneLoaded));
  Subscribe();
}

// The routine is a member coroutine that uses this controller after each wait, so it has to stop
// before the controller goes away. The host may already be gone with its scene, hence the null
// test.
void IlluminationController::OnDispose() {
  if (SceneManager)
    SceneManager->OnTeleportComplete().Unsubscribe(engine::MakeDelegate(this, &IlluminationController::OnSceneLoaded));
  Unsubscribe();
  if (IlluminationCoroutiner* runner = _illuminationCoroutiner.Get()) runner->StopAllRoutines();
}

// The phase and weather handlers; the scene-load handler stays on in both modes, so that leaving the attic by a
// teleport mid-customisation cannot keep the attic preset in a world location.
void IlluminationController::Subscribe() {
  if (DayLightController)
    DayLightController->OnLightCycleChanged.Subscribe(
        engine::MakeDelegate(this, &IlluminationController::OnEnvironmentChanged));
  if (NatureController)
    NatureController->OnWeatherChanged.Subscribe(engine::MakeDelegate(this, &IlluminationController::OnEnvironmentChanged));
}

void IlluminationController::Unsubscribe() {
  if (DayLightController)
    DayLightController->OnLightCycleChanged.Unsubscribe(
        engine::MakeDelegate(this, &IlluminationController::OnEnvironmentChanged));
  if (NatureController)
    NatureController->OnWeatherChanged.Unsubscribe(
        engine::MakeDelegate(this, &IlluminationController::OnEnvironmentChanged));
}

void IlluminationController::OnSceneLoaded(app::Teleport tp) {
  if (atticMode_) {
    // Loading the attic itself keeps the attic preset in place.
    if (tp == app::Teleport::TELEPORT_ATTIC) return;
    engine::Log::Warning("[IlluminationController] " + core::EnumToString(tp) +
                         " loaded in the attic mode; following the location again");
    // Cleared along with the renewed subscription; otherwise a later SetAtticIllumination(false)
    // would subscribe the handlers a second time.
    atticMode_ = false;
    Subscribe();
  }
  UpdateIlumination(tp);
}

// EMPTY means "the current scene" and also selects a gradual change instead of an immediate one.
void IlluminationController::OnEnvironmentChanged() { UpdateIlumination(app::Teleport::EMPTY); }

void IlluminationController::UpdateIlumination(app::Teleport tp) {
  if (!IlluminationDb) return;
  const app::Teleport location = tp == app::Teleport::EMPTY && SceneManager ? SceneManager->CurrentScene() : tp;
  const auto pack = std::find_if(IlluminationDb->Settings.begin(), IlluminationDb->Settings.end(),
                                 [&](const app::IlluminationSettingsPack& p) { return p.LevelTeleportID == location; });
  // Without a pack for the location, or without a matching preset below, the lighting stays as it
  // is.
  if (pack == IlluminationDb->Settings.end()) return;
  const app::Weather weather = NatureController ? NatureController->Weather() : app::Weather{};
  const app::LightCycle cycle = DayLightController ? DayLightController->LightCycle() : app::LightCycle{};
  // Plain equality, not mask intersection: a preset names one phase and one weather.
  const auto preset = std::find_if(pack->Settings.begin(), pack->Settings.end(), [&](const app::IlluminationSettings& s) {
    return s.Weather == weather && s.LightCycle == cycle && IsFinite(s);
  });
  if (preset == pack->Settings.end()) return;
  // An arrival names its teleport and gets 0, so the new location appears already lit. With a
  // TweenDuration of 2, a weather change takes 2 seconds; a negative duration counts as 0.
  const float duration = tp == app::Teleport::EMPTY ? std::max(0.f, preset->TweenDuration) : 0.f;
  engine::Log::Info("[IlluminationController] " + core::EnumToString(location) + " " + core::EnumToString(cycle) + " " +
                    core::EnumToString(weather) + " over " + Seconds(duration) + " s");
  SetIllumination(*preset, duration);
}

// Reuses the host while it lives and makes a new one after its scene has taken it down. Returns
// null when no engine is current, and SetIllumination then does nothing.
IlluminationCoroutiner* IlluminationController::Runner() {
  if (IlluminationCoroutiner* runner = _illuminationCoroutiner.Get()) return runner;
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (!engine) return nullptr;
  engine::Node* node = engine->GetWorld().CreateNode(IlluminationCoroutiner::kNodeName);
  auto* runner = node->AddComponent<IlluminationCoroutiner>();
  _illuminationCoroutiner = engine::Ref<IlluminationCoroutiner>::FromThis(runner);
  return runner;
}

void IlluminationController::SetIllumination(const app::IlluminationSettings& settings, float duration) {
  IlluminationCoroutiner* runner = Runner();
  if (!runner) return;
  // Two routines at once would overwrite each other's global values every frame.
  runner->StopAllRoutines();
  runner->StartRoutine(ChangeIllumination(settings, duration));
}

// Repeated calls with the same value apply the lighting again but leave the subscriptions alone,
// because these change only when the mode does. Without a database neither the lighting nor the
// mode changes.
void IlluminationController::SetAtticIllumination(bool val) {
  if (!IlluminationDb) return;
  if (val) {
    SetIllumination(IlluminationDb->AtticSettings, std::max(0.f, IlluminationDb->AtticSettings.TweenDuration));
    if (!atticMode_) Unsubscribe();
    atticMode_ = true;
  } else {
    // Reads the phase and weather as they are now, which catches up with changes that went unheard
    // during the attic mode.
    UpdateIlumination(app::Teleport::EMPTY);
    if (atticMode_) Subscribe();
    atticMode_ = false;
  }
}

void IlluminationController::Write(const app::IlluminationSettings& from, const app::IlluminationSettings& to, float t) {
  engine::Shader::SetGlobalColor(kTimeOfDayColor, Blend(from.DayColor, to.DayColor, t));
  engine::Shader::SetGlobalFloat(kLightmapOpacity, Blend(from.LightmapOpacity, to.LightmapOpacity, t));
  engine::Shader::SetGlobalColor(kUnlitColor, Blend(from.NightColorForUnlits, to.NightColorForUnlits, t));
  engine::Shader::SetGlobalColor(kHighlightsColor, Blend(from.HighlightsColor, to.HighlightsColor, t));
  engine::Shader::SetGlobalFloat(kLightnessAmount,
                                 Blend(from.HighlightsLightnessAmount, to.HighlightsLightnessAmount, t));
  engine::RenderSettings::SetFogColor(Blend(from.FogColor, to.FogColor, t));
  engine::RenderSettings::SetFogStartDistance(Blend(from.FogStart, to.FogStart, t));
  engine::RenderSettings::SetFogEndDistance(Blend(from.FogEnd, to.FogEnd, t));
  // The camera is optional here: if it is gone, the shader globals and fog are still written.
  if (engine::Camera* camera = Camera.Get())
    camera->backgroundColor = Blend(from.CameraBackgroundColor, to.CameraBackgroundColor, t);
}

// The settings are taken by value so that the coroutine keeps its own copy across waits, whatever
// becomes of the caller's object.
engine::Coroutine IlluminationController::ChangeIllumination(app::IlluminationSettings settings, float duration) {
  // An interrupted change is left where it stood; this one blends from the preset it was heading for.
  const std::optional<app::IlluminationSettings> old = _currentIlluminationSettings;
  _currentIlluminationSettings = settings;
  engine::Engine& engine = engine::Engine::Current();
  const float begin = engine.GetTime().time;
  // A keyword cannot be blended, so the colour mode switches at the start of the change, with one
  // of the pair on and the other off.
  if (settings.DayColorMultiply) {
    engine::Shader::EnableKeyword(kColorMultiply);
    engine::Shader::DisableKeyword(kColorNormal);
  } else {
    engine::Shader::EnableKeyword(kColorNormal);
    engine::Shader::DisableKeyword(kColorMultiply);
  }
  // The first change has no preset to blend from and is written at once, whatever its duration.
  // The test for a positive duration also keeps the division below valid.
  if (duration > 0.f && old) {
    while (engine.GetTime().time - begin < duration) {
      // With a duration of 2, a frame 0.5 seconds after the start writes t = 0.25.
      Write(*old, settings, (engine.GetTime().time - begin) / duration);
      co_await engine::NextFrame{};
    }
  }
  // The loop ends without having written t = 1, so this write lands exactly on the target; it is
  // also the only write of an immediate change.
  Write(settings, settings, 1.f);
}

}  // namespace world
