#pragma once

#include <memory>

#include "core/di/scene_object.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "ui/i_hud_mediator.h"
#include "world/video_camera.h"

namespace ui {

// Covers the interface while a full-screen video plays: the blocker takes every touch and the HUD hides,
// from the video's start to its end.
class LockInterfaceView : public core::di::SceneObject {
 public:
  // A full-screen graphic that catches touches while it is enabled.
  engine::Ref<engine::ui::Graphic> _blocker;

  engine::Ref<world::VideoCamera> VideoCamera;
  std::shared_ptr<IHudMediator> HudMediator;

  void OnVideoStarted();
  void OnVideoFinished();

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("VideoCamera", VideoCamera);
    d("HudMediator", HudMediator);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  void SetBlocker(bool enabled);

  // The camera whose events it listens to, so the same one is left when it is destroyed.
  engine::Ref<world::VideoCamera> listened_;
};

}  // namespace ui
