#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/scene_components.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/native_alerts.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/runtime_permissions.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/temp_folder.h"
#include "engine/world.h"

namespace app {

// A resource root of its own, an engine on a stepped clock, a fresh preference store, and the platform
// stand-ins reset, for the start-up scenes.
class StartupFixture : public ::testing::Test {
 protected:
  StartupFixture() {
    RegisterSceneComponents();
    engine::NativeAlerts::Current().Reset();
    engine::RuntimePermissions::Current().Reset();
  }
  ~StartupFixture() override {
    engine::NativeAlerts::Current().Reset();
    engine::RuntimePermissions::Current().Reset();
  }

  void Put(const std::filesystem::path& relative, const std::string& content) {
    const auto path = folder_.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  // An empty scene with one root of the scene's name.
  void PutEmptyScene(const std::string& name) {
    Put("Scenes/" + name + ".scene", R"({"roots": [{"name": ")" + name + R"("}]})");
  }
  void UseBuildList(const std::string& scenesJson) {
    Put("Scenes/BuildList.json", R"({"scenes": )" + scenesJson + "}");
    ASSERT_TRUE(engine_.GetSceneLoader().LoadBuildList());
  }
  std::string ActiveScene() const {
    const engine::Scene* scene = engine_.GetWorld().GetActiveScene();
    return scene ? scene->GetName() : "";
  }
  void Frames(int count, float dt = 0.1f) { engine_.RunFrames(count, dt); }

  engine::TempFolder folder_;
  engine::ScopedResourceRoot root_{folder_.Path()};
  engine::ScopedPreferences preferences_;
  engine::LogCapture log_;
  mutable engine::Engine engine_{std::make_unique<engine::ManualClock>()};
};

}  // namespace app
