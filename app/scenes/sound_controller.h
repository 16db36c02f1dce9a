#pragma once

#include "core/di/scene_object.h"
#include "engine/assets.h"
#include "engine/templates.h"

namespace app {

// Builds itself up, then creates a copy of the sound manager's template.
class SoundController : public core::di::SceneObject {
 public:
  engine::AssetRef<engine::Template> _soundControllerPrefab;

 protected:
  void OnCreate() override;
  void DeclareFields(engine::FieldSink& f) override {
    f("_soundControllerPrefab", _soundControllerPrefab);
    SceneObject::DeclareFields(f);
  }
};

}  // namespace app
