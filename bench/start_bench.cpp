#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/scenes/scene_manager.h"
#include "core/date_time.h"
#include "core/time_span.h"
#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/render/layers.h"
#include "engine/render/shader.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/temp_folder.h"
#include "engine/world.h"
#include "game/game_components.h"
#include "game/game_main.h"
#include "toolkit/debug/debug_draw.h"

namespace {

constexpr float kFrame = 1.f / 30.f;

// The packaged assets with a logo video of zero length, so that the start measures work, not the logo.
const std::filesystem::path& AssetsWithoutLogo() {
  static engine::TempFolder folder;
  static const std::filesystem::path root = [] {
    const auto packaged = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
    const auto copy = folder.Path() / "assets";
    std::filesystem::copy(packaged, copy, std::filesystem::copy_options::recursive);
    std::ofstream(copy / "Videos" / "VideoList.json") << R"({"videos": [{"name": "Tolvo_logo_ru.mp4", "duration": 0}]})";
    return copy;
  }();
  return root;
}

// A headless game on a stepped clock, started from "_Start" with a fresh data folder.
class SteppedGame {
 public:
  SteppedGame() : previousData_(engine::FileSystem::PersistentDataPath()) {
    engine::FileSystem::SetPersistentDataPath(data_.Path());
    toolkit::DebugDraw::ResetInstance();
    app::RegisterGameComponents(engine_.GetWorld());
    engine::LayerTable::LoadFromResources();
    engine::ShaderRegistry::LoadFromResources();
    engine_.GetSceneLoader().LoadBuildList();
    engine_.GetSceneLoader().LoadScene("_Start");
  }
  ~SteppedGame() { engine::FileSystem::SetPersistentDataPath(previousData_); }

  void Step() {
    clock_.Advance(core::TimeSpan::FromSeconds(kFrame));
    engine_.Step(kFrame);
    ++frames;
  }
  app::ISceneManager* Scenes() {
    auto* root = engine_.GetWorld().FindComponentOfType<app::GameMain>();
    if (!root || !root->Container()) return nullptr;
    if (!scenes_) scenes_ = root->Container()->Resolve<app::ISceneManager>();
    return scenes_.get();
  }
  bool InLocation(std::string_view scene) {
    const engine::Scene* active = engine_.GetWorld().GetActiveScene();
    return active && active->GetName() == scene && Scenes() && !Scenes()->IsInLoadProcess();
  }

  int frames = 0;

 private:
  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
  core::ScopedDeviceClock clock_{*core::DateTime::ParseIso("2026-05-01T10:00:00Z"), core::TimeSpan()};
  engine::Engine engine_{std::make_unique<engine::ManualClock>()};
  std::shared_ptr<app::ISceneManager> scenes_;
  std::filesystem::path previousData_;
};

struct QuietLog {
  QuietLog() : previous(engine::Log::SetSink([](engine::LogLevel, std::string_view, const engine::Object*) {})) {}
  ~QuietLog() { engine::Log::SetSink(previous); }
  engine::Log::Sink previous;
};

// From loading the start scene to the first frame of the bus stop: the composition root, the interface,
// the timer and the first switch with its fades, at 30 stepped frames a second.
void BM_ColdStartToFirstLocation(benchmark::State& state) {
  QuietLog quiet;
  engine::ScopedResourceRoot resources(AssetsWithoutLogo());
  int frames = 0;
  for (auto _ : state) {
    SteppedGame game;
    while (!game.InLocation("LOC_BusStop") && game.frames < 600) game.Step();
    if (game.frames >= 600) state.SkipWithError("the bus stop was not reached");
    frames = game.frames;
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ColdStartToFirstLocation)->Unit(benchmark::kMillisecond);

// One switch between two locations in the running game, saves included, from LoadScene to the end of the
// switch.
void BM_LocationSwitchInGame(benchmark::State& state) {
  QuietLog quiet;
  engine::ScopedResourceRoot resources(AssetsWithoutLogo());
  SteppedGame game;
  while (!game.InLocation("LOC_BusStop") && game.frames < 600) game.Step();
  bool toCity = true;
  for (auto _ : state) {
    const app::Teleport target = toCity ? app::Teleport::TELEPORT_CITY : app::Teleport::TELEPORT_BUSSTOP;
    const char* scene = toCity ? "LOC_City" : "LOC_BusStop";
    game.Scenes()->LoadScene(target, "StartPoint");
    const int start = game.frames;
    while (!game.InLocation(scene) && game.frames - start < 600) game.Step();
    toCity = !toCity;
  }
}
BENCHMARK(BM_LocationSwitchInGame)->Unit(benchmark::kMillisecond);

}  // namespace
