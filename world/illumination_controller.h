#pragma once

#include <memory>
#include <optional>

#include "app/definitions/illumination_db.h"
#include "app/scenes/scene_manager.h"
#include "app/state/teleport.h"
#include "core/di/injectable.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/routines/coroutine.h"
#include "world/day_light_controller.h"
#include "world/i_illumination_controller.h"
#include "world/nature_controller.h"

namespace world {

// Hosts the illumination's timed changes; made on demand in the shown scene, so a location load ends them.
class IlluminationCoroutiner final : public engine::Behaviour {
 public:
  static constexpr const char* kNodeName = "IlluminationCoroutiner";

 protected:
  void OnDestroy() override { StopAllRoutines(); }
};

// Moves the scene shaders' global colours, the fog and the camera background to the preset of the shown
// location, light phase and weather: at once on arrival, over the preset's tween time on a change. The attic
// customisation mode holds the attic preset until it ends. Container singleton.
class IlluminationController final : public core::di::Injectable,
                                     public core::di::IDependent,
                                     public IIlluminationController {
 public:
  static constexpr const char* kTimeOfDayColor = "_TimeOfDayColor";
  static constexpr const char* kLightmapOpacity = "_LM_opacity";
  static constexpr const char* kUnlitColor = "_LP_Color";
  static constexpr const char* kHighlightsColor = "_HighlightsColor";
  static constexpr const char* kLightnessAmount = "_LightnessAmount";
  static constexpr const char* kColorMultiply = "COLOR_MULTIPLY";
  static constexpr const char* kColorNormal = "COLOR_NORMAL";

  engine::Ref<engine::Camera> Camera;
  std::shared_ptr<app::ISceneManager> SceneManager;
  std::shared_ptr<app::IlluminationDB> IlluminationDb;
  std::shared_ptr<world::NatureController> NatureController;
  std::shared_ptr<world::DayLightController> DayLightController;

  IlluminationController() = default;
  IlluminationController(const IlluminationController&) = delete;
  IlluminationController& operator=(const IlluminationController&) = delete;

  void OnInjected() override;
  void OnDispose() override;

  void UpdateIlumination(app::Teleport tp);
  void SetIllumination(const app::IlluminationSettings& settings, float duration);
  void SetAtticIllumination(bool val) override;
  void OnSceneLoaded(app::Teleport tp);
  void OnEnvironmentChanged();

  bool IsInAtticMode() const { return atticMode_; }
  // The preset applied last (or being approached).
  const std::optional<app::IlluminationSettings>& CurrentSettings() const { return _currentIlluminationSettings; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("Camera", Camera);
    d("SceneManager", SceneManager);
    d("IlluminationDb", IlluminationDb);
    d("NatureController", NatureController);
    d("DayLightController", DayLightController);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  void Subscribe();
  void Unsubscribe();
  IlluminationCoroutiner* Runner();
  engine::Coroutine ChangeIllumination(app::IlluminationSettings settings, float duration);
  void Write(const app::IlluminationSettings& from, const app::IlluminationSettings& to, float t);

  std::optional<app::IlluminationSettings> _currentIlluminationSettings;
  engine::Ref<IlluminationCoroutiner> _illuminationCoroutiner;
  bool atticMode_ = false;
};

}  // namespace world
