#include "game/main_program.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/startup/load_controller.h"
#include "core/build_info.h"
#include "core/date_time.h"
#include "core/random.h"
#include "core/random_utils.h"
#include "core/time_span.h"
#include "engine/engine.h"
#include "engine/input_script/input_script.h"
#include "engine/input_script/input_script_runner.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/render/layers.h"
#include "engine/render/shader.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "game/game_components.h"
#include "game/game_main.h"
#include "online/tasks/game_server_address.h"
#include "world/input_3d_caster.h"

namespace app {
namespace {

bool LoadStartScene(engine::SceneLoader& loader, const std::string& scene) {
  if (!loader.LoadBuildList()) return false;
  if (!scene.empty()) return loader.LoadScene(scene);
  if (loader.GetBuildList().Count() == 0) {
    engine::Log::Error("[Glimmerhold] The build list has no scene to start with");
    return false;
  }
  return loader.LoadScene(0);
}

// The start road runs from the first scene to the start scene. The start-up scenes have no way back, so a
// scene of that road that cannot be loaded leaves the player on a loading screen for good.
class StartRoadWatch {
 public:
  explicit StartRoadWatch(engine::SceneLoader& loader) : loader_(loader) {
    loader_.SceneLoaded.Subscribe(engine::MakeDelegate(this, &StartRoadWatch::OnLoaded));
    loader_.SceneLoadFailed.Subscribe(engine::MakeDelegate(this, &StartRoadWatch::OnFailed));
  }
  ~StartRoadWatch() {
    loader_.SceneLoaded.Unsubscribe(engine::MakeDelegate(this, &StartRoadWatch::OnLoaded));
    loader_.SceneLoadFailed.Unsubscribe(engine::MakeDelegate(this, &StartRoadWatch::OnFailed));
  }
  StartRoadWatch(const StartRoadWatch&) = delete;
  StartRoadWatch& operator=(const StartRoadWatch&) = delete;

  bool Failed() const { return failed_; }

 private:
  void OnLoaded(engine::Scene* scene) {
    if (scene->GetName() == LoadController::StartScene) done_ = true;
  }
  void OnFailed(const engine::SceneLoadOperation& operation) {
    if (done_ || failed_) return;
    failed_ = true;
    engine::Log::Error("[Glimmerhold] The scene '" + operation.GetSceneName() +
                       "' could not be loaded: the start cannot continue");
  }

  engine::SceneLoader& loader_;
  bool done_ = false;
  bool failed_ = false;
};

// The camera the game casts taps through now; none before the composition root exists.
engine::Camera* TapCasterCamera(engine::Engine& engine) {
  GameMain* root = engine.GetWorld().FindComponentOfType<GameMain>();
  core::di::Container* container = root ? root->Container() : nullptr;
  auto caster = container ? container->TryResolve<world::Input3dCaster>() : nullptr;
  return caster ? caster->GameCamera() : nullptr;
}

// Runs the frames, the script's when there is one; what escapes a frame ends them with an error line and sets
// `failed`. A failed check of the script sets `scriptFailed`.
int RunFrames(const MainOptions& options, engine::Engine& engine, core::ScopedDeviceClock* steppedClock,
              const engine::script::InputScript* script, engine::LogCapture* scriptLog, bool& failed,
              bool& scriptFailed) {
  int frames = 0;
  auto stepFrame = [&] {
    steppedClock->Advance(core::TimeSpan::FromSeconds(*options.fixedDt));
    engine.Step(*options.fixedDt);
    ++frames;
  };
  try {
    if (script) {
      engine::script::InputScriptRunner runner(engine, stepFrame, *options.fixedDt, scriptLog);
      runner.SetTapCamera([&engine] { return TapCasterCamera(engine); });
      scriptFailed = runner.Run(*script) == engine::script::InputScriptRunner::Outcome::Failed;
    } else if (steppedClock) {
      while ((options.frames < 0 || frames < options.frames) && !engine.GetApplication().HasQuit()) stepFrame();
    } else {
      frames = engine.Run(options.frames);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[Glimmerhold] The run stopped on an error: ") + e.what());
    failed = true;
  } catch (...) {
    engine::Log::Error("[Glimmerhold] The run stopped on an unknown error");
    failed = true;
  }
  return frames;
}

int RunProgram(const MainOptions& options) {
  // A script that cannot be read or parsed runs nothing.
  std::optional<engine::script::InputScript> script;
  if (options.inputScript) {
    auto loaded = engine::script::InputScript::Load(*options.inputScript);
    if (const auto* error = std::get_if<engine::script::ScriptError>(&loaded)) {
      engine::Log::Error("[InputScript] line " + std::to_string(error->line) + ": " + error->message);
      return kScriptUnreadable;
    }
    script = std::move(std::get<engine::script::InputScript>(loaded));
  }
  // "expect log" looks at every line since the start; the lines still go to stderr.
  std::optional<engine::LogCapture> scriptLog;
  if (script) scriptLog.emplace(engine::LogCapture::Forward::Yes);
  // The generated build description comes first, so every log names the build it came from.
  core::BuildInfo::Load();
  engine::Log::Info("[Glimmerhold] " + core::BuildInfo::AsString());
  engine::Resources::SetRoot(options.assets);
  if (!engine::Resources::Exists(engine::BuildList::kResource)) {
    engine::Log::Error("[Glimmerhold] The assets folder " + engine::FileSystem::Quote(options.assets.string()) +
                       " does not exist or has no " + engine::BuildList::kResource);
    return 1;
  }
  // The named layers and shaders are project data every scene relies on (tap casting uses the layer names).
  engine::LayerTable::LoadFromResources();
  engine::ShaderRegistry::LoadFromResources();
  if (options.dataDir) engine::FileSystem::SetPersistentDataPath(*options.dataDir);
  engine::Preferences& preferences = engine::Preferences::Open(engine::Preferences::DefaultPath());
  engine::Log::Info("[Glimmerhold] Assets " + engine::FileSystem::Quote(options.assets.string()) + ", data folder " +
                    engine::FileSystem::Quote(engine::FileSystem::PersistentDataPath().string()));

  std::unique_ptr<engine::Clock> clock;
  if (options.fixedDt) clock = std::make_unique<engine::ManualClock>();
  engine::Engine engine(std::move(clock));
  engine::Application& application = engine.GetApplication();
  engine::Application::InstallSignalHandlers();
  RegisterGameComponents(engine.GetWorld());
  if (options.seed) {
    engine.GetRandom().SetSeed(*options.seed);
    core::RandomUtils::SetGenerator(std::make_unique<core::SystemRandom>(*options.seed));
  }
  // A stepped run is stepped everywhere: the device clock, which the game clock and its timers follow,
  // advances by the fixed step too, so a run gives the same timeline however fast the machine is.
  std::optional<core::ScopedDeviceClock> steppedClock;
  if (options.fixedDt) {
    const core::DateTime startUtc = core::DeviceClock::UtcNow();
    steppedClock.emplace(startUtc, core::DeviceClock::OffsetAtUtc(startUtc));
  }
  // The task manager of the start scene takes it when it is created.
  online::GameServerAddress::SetOverride(options.gameServer ? online::GameServerAddress::Parse(*options.gameServer)
                                                            : std::nullopt);
  StartRoadWatch startRoad(engine.GetSceneLoader());
  if (!LoadStartScene(engine.GetSceneLoader(), options.scene)) return 1;

  bool failed = false;
  bool scriptFailed = false;
  const int frames = RunFrames(options, engine, steppedClock ? &*steppedClock : nullptr, script ? &*script : nullptr,
                               scriptLog ? &*scriptLog : nullptr, failed, scriptFailed);

  // Stopped by the frame count, the end of a script or an error: the components still get their quit notice, as on a real quit.
  if (!application.HasQuit()) {
    application.Quit();
    std::vector<engine::Application::Notice> notices;
    application.TakeNotices(notices);
    for (const auto& notice : notices) engine.GetWorld().DeliverNotice(notice);
  }
  const bool saved = preferences.Save();
  engine::Log::Info("[Glimmerhold] Stopped after " + std::to_string(frames) + " frames");
  if (!saved || failed || startRoad.Failed()) return 1;
  return scriptFailed ? kScriptFailed : 0;
}

}  // namespace

int RunMain(const MainOptions& options) {
  try {
    return RunProgram(options);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[Glimmerhold] Stopped by an error: ") + e.what());
  } catch (...) {
    engine::Log::Error("[Glimmerhold] Stopped by an unknown error");
  }
  return 1;
}

}  // namespace app
