#pragma once

#include <memory>

#include "app/scenes/scene_manager.h"
#include "app/time/runtime_timer.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "engine/object.h"
#include "ui/gui_root.h"
#include "world/video_camera.h"

namespace engine {
class Node;
}

namespace scenarios {
class QuestScenarioRunner;
}

namespace app {

// The three start stages: the publisher's logo with input off; then the interface, input on and the
// application listener; a tenth of a second later the scenario runner and the last visited location.
class ApplicationInitializer : public core::di::Injectable, public core::di::IDependent {
 public:
  static constexpr const char* kLogoVideo = "Tolvo_logo_ru.mp4";
  static constexpr const char* kAppListenerNode = "APP INIT";
  static constexpr float kStageTwoDelay = 0.1f;
  static constexpr float kDebugDrawDuration = 3.0f;
  static constexpr int kTargetFrameRate = 30;

  std::shared_ptr<ui::IGuiRoot> IGuiRoot;
  std::shared_ptr<scenarios::QuestScenarioRunner> QuestScenarioRunner;
  std::shared_ptr<app::ISceneManager> ISceneManager;
  engine::Ref<world::VideoCamera> VideoCamera;
  std::shared_ptr<IRuntimeTimer> RuntimeTimer;
  std::shared_ptr<core::di::Container> Container;

  ApplicationInitializer() = default;
  ApplicationInitializer(const ApplicationInitializer&) = delete;
  ApplicationInitializer& operator=(const ApplicationInitializer&) = delete;
  ~ApplicationInitializer() override;

  // Stage one: runs when the container has injected it.
  void OnInjected() override;
  // Stage two: when the logo video has finished or failed. The season quests and the code-built quest
  // chains start here, so that a saved one resumes in every run.
  void InitApp();
  // Stage three.
  void InitStageTwo();

  engine::Node* AppListenerNode() const { return _appListener.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Delegate<void()> InitAppHandler() {
    return engine::MakeDelegate(this, &ApplicationInitializer::InitApp);
  }

  engine::Ref<engine::Node> _appListener;
};

}  // namespace app
