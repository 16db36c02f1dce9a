#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/date_time.h"
#include "core/di/container.h"
#include "core/time_span.h"
#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/render/layers.h"
#include "engine/render/shader.h"
#include "engine/resources.h"
#include "engine/scene_loader.h"
#include "engine/temp_folder.h"
#include "engine/world.h"
#include "game/game_components.h"
#include "game/game_main.h"
#include "toolkit/debug/debug_draw.h"

namespace app::testing {

// The game as the program runs it, headless, on the packaged assets, with a stepped engine clock and a
// device clock that advances with it. The data folder and the preferences belong to the caller, so that a
// second run can start where the first one ended.
class GameRun {
 public:
  static constexpr float kFrame = 1.f / 30.f;

  static std::filesystem::path PackagedAssets() { return std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"; }

  // `assets`: another asset folder (a copy with grown design data) in place of the packaged one.
  explicit GameRun(const std::filesystem::path& dataFolder, std::string_view firstScene = {},
                   const std::filesystem::path& assets = PackagedAssets())
      : resources(assets), previousData_(engine::FileSystem::PersistentDataPath()) {
    engine::FileSystem::SetPersistentDataPath(dataFolder);
    toolkit::DebugDraw::ResetInstance();
    RegisterGameComponents(engine.GetWorld());
    engine::LayerTable::LoadFromResources();
    engine::ShaderRegistry::LoadFromResources();
    engine::SceneLoader& loader = engine.GetSceneLoader();
    loader.LoadBuildList();
    if (firstScene.empty())
      loader.LoadScene(0);
    else
      loader.LoadScene(std::string(firstScene));
  }
  ~GameRun() {
    engine::FileSystem::SetPersistentDataPath(previousData_);
    toolkit::DebugDraw::ResetInstance();
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  void Step() {
    deviceClock.Advance(core::TimeSpan::FromSeconds(kFrame));
    engine.Step(kFrame);
    elapsed += kFrame;
  }
  // Steps until the predicate holds (checked after each frame); false when `seconds` of frames did not do.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (float spent = 0.f; spent < seconds; spent += kFrame) {
      Step();
      if (done()) return true;
    }
    return false;
  }
  bool RunUntilLogged(std::string_view message, float seconds) {
    return RunUntil([&] { return log.ContainsSubstring(engine::LogLevel::Info, message); }, seconds);
  }
  // Frames until the scene of that name is the active one.
  bool RunUntilScene(std::string_view scene, float seconds) {
    return RunUntil([&] { return ActiveScene() == scene; }, seconds);
  }
  std::string ActiveScene() {
    const engine::Scene* scene = engine.GetWorld().GetActiveScene();
    return scene ? scene->GetName() : std::string();
  }

  GameMain* Root() { return engine.GetWorld().FindComponentOfType<GameMain>(); }
  core::di::Container& Container() { return *Root()->Container(); }

  // Delivers the quit notice at the next frame, as a quit of the program does.
  void Quit() {
    engine.GetApplication().Quit();
    Step();
  }

  engine::LogCapture log;
  engine::ScopedResourceRoot resources;
  core::ScopedDeviceClock deviceClock{*core::DateTime::ParseIso("2026-05-01T10:00:00Z"), core::TimeSpan()};
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  float elapsed = 0.f;

 private:
  std::filesystem::path previousData_;
};

}  // namespace app::testing
