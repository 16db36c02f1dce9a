#pragma once

#include <memory>

#include "app/scenes/scene_manager.h"
#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "app/state/teleport.h"
#include "core/di/injectable.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "world/video_camera.h"

namespace world {

// Applies the player's sound and music switches and plays each location's playlist and ambient loop when
// the heroine arrives there; the music of the old location stops as soon as a teleport starts. Volumes are
// only ever 1 or 0, and the video player's sound follows the sound switch. A container singleton, resolved
// at start-up.
class MusicController : public core::di::Injectable, public core::di::IDependent {
 public:
  std::shared_ptr<app::ISceneManager> SceneManager;
  // The main camera: the ambient loops follow it.
  engine::Ref<engine::Camera> Camera;
  std::shared_ptr<app::ISaveController> SaveController;
  engine::Ref<world::VideoCamera> VideoCamera;

  MusicController() = default;
  MusicController(const MusicController&) = delete;
  MusicController& operator=(const MusicController&) = delete;

  void OnInjected() override;
  void OnDispose() override;

  // Invert the game state's switch and apply it at once.
  void SwitchSoundsEnabled();
  void SwitchMusicEnabled();

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SceneManager", SceneManager);
    d("Camera", Camera);
    d("SaveController", SaveController);
    d("VideoCamera", VideoCamera);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  void UpdateMusic(app::Teleport teleport);
  void StopAllMusic(app::Teleport teleport);
  // 1 or 0 from the game state's switches; the manager's volumes only when a sound manager exists.
  void ApplyVolumes();
  void ApplySoundVolume();
  void ApplyMusicVolume();
  void ApplyVideoVolume();

  app::GameState* _gs = nullptr;
  // The scene manager it subscribed to, left again by OnDispose.
  std::shared_ptr<app::ISceneManager> subscribed_;
};

}  // namespace world
