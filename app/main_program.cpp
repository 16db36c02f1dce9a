#include "app/main_program.h"

#include <memory>
#include <vector>

#include "app/scene_components.h"
#include "core/build_info.h"
#include "toolkit/toolkit_components.h"
#include "ui/scene_components.h"
#include "world/scene_components.h"
#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/render/layers.h"
#include "engine/render/shader.h"
#include "engine/resources.h"
#include "engine/scene_loader.h"
#include "engine/world.h"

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

}  // namespace

int RunMain(const MainOptions& options) {
  // The generated build description comes first, so every log names the build it came from.
  core::BuildInfo::Load();
  engine::Log::Info("[Glimmerhold] " + core::BuildInfo::AsString());
  engine::Resources::SetRoot(options.assets);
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
  // The program entry is the one place that knows every layer's scene components.
  toolkit::RegisterToolkitComponents();
  RegisterSceneComponents();
  world::RegisterSceneComponents();
  ui::RegisterSceneComponents();
  if (!LoadStartScene(engine.GetSceneLoader(), options.scene)) return 1;

  int frames = 0;
  if (options.fixedDt) {
    while ((options.frames < 0 || frames < options.frames) && !application.HasQuit()) {
      engine.Step(*options.fixedDt);
      ++frames;
    }
  } else {
    frames = engine.Run(options.frames);
  }

  // Stopped by the frame count: the components still get their quit notice, as on a real quit.
  if (!application.HasQuit()) {
    application.Quit();
    std::vector<engine::Application::Notice> notices;
    application.TakeNotices(notices);
    for (const auto& notice : notices) engine.GetWorld().DeliverNotice(notice);
  }
  const bool saved = preferences.Save();
  engine::Log::Info("[Glimmerhold] Stopped after " + std::to_string(frames) + " frames");
  return saved ? 0 : 1;
}

}  // namespace app
