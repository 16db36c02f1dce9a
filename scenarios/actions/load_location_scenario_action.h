#pragma once

#include <memory>

#include "app/scenes/scene_manager.h"
#include "app/state/teleport.h"
#include "core/enum_info.h"
#include "engine/object.h"
#include "scenarios/actions/listening_scenario_action.h"

namespace engine {
class Camera;
}
namespace ui {
class IGuiRoot;
}
namespace world {
class VideoCamera;
}

namespace scenarios {

// Sends the heroine to a location's start point, after the teleport video when asked. Without the video it
// never finishes by itself (another action or event leaves the state); with it, it finishes when the teleport
// has completed. Interface input is off while the video plays, and comes back however the state is left.
class LoadLocationScenarioAction : public ListeningScenarioAction {
 public:
#define GLIMMER_SCENE_TO_LOAD(X) X(Attic, 0) X(Park, 1) X(BussStop, 2) X(School, 3) X(City, 4) X(Forest, 5)
  GLIMMER_NESTED_ENUM(SceneToLoad, GLIMMER_SCENE_TO_LOAD)

  SceneToLoad LoadScene = SceneToLoad::Attic;
  bool ShowVideo = false;

  std::shared_ptr<app::ISceneManager> SceneManager;
  std::shared_ptr<ui::IGuiRoot> GuiRoot;
  engine::Ref<world::VideoCamera> VideoCamera;
  engine::Ref<engine::Camera> Camera;

  // The location of a scene to load; another value is a design error (std::out_of_range).
  static app::Teleport LocationOf(SceneToLoad scene);

  void OnDerivedEnter() override;
  void OnDerivedExit() override;
  void OnDerivedRelease() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnVideoFinished();
  void InputBackOn();

  app::Teleport location_ = app::Teleport::EMPTY;
  bool videoPending_ = false;
};

}  // namespace scenarios
