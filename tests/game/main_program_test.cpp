#include "game/main_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>

#include "game/charge_tools_log.h"
#include "game/still_to_come.h"
#include "engine/behaviour.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"

namespace app {
namespace {

using engine::LogLevel;

// Counts its frames, sets a preference, and raises SIGTERM in frame `signalAt` (0: never).
class FrameCounter final : public engine::Behaviour {
  void DeclareFields(engine::FieldSink& f) override { f("signalAt", signalAt); }

 public:
  int signalAt = 0;

 protected:
  void Update() override {
    engine::Preferences::Current().SetInt("frames", ++frames_);
    if (frames_ == signalAt) std::raise(SIGTERM);
  }
  void OnApplicationQuit() override { engine::Log::Info("[FrameCounter] quit after " + std::to_string(frames_)); }

 private:
  int frames_ = 0;
};

struct MainProgramTest : ::testing::Test {
  MainProgramTest() {
    engine::ComponentRegistry::Register<FrameCounter>("FrameCounter");
    Put("Scenes/BuildList.json", R"({"scenes": ["Scenes/Boot", "Scenes/Other"]})");
    // The project tables every program run loads.
    Put("Config/Layers.json", R"({"Layers": [{"Index": 0, "Name": "Default"}]})");
    Put("Config/Shaders.json", R"({"Shaders": []})");
    Put("Scenes/Boot.scene", R"({"roots": [{"name": "Boot", "components": [{"type": "FrameCounter"},
                                 {"type": "StartMessage", "fields": {"message": "boot"}}]}]})");
    Put("Scenes/Other.scene", R"({"roots": [{"name": "Other", "components": [
                                 {"type": "FrameCounter", "fields": {"signalAt": 3}}]}]})");
    options.assets = folder / "assets";
    options.dataDir = folder / "data";
    options.fixedDt = 0.0333f;
  }
  ~MainProgramTest() override { engine::FileSystem::SetPersistentDataPath(previousData); }

  void Put(const std::filesystem::path& relative, std::string_view content) {
    const auto path = folder / "assets" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << content;
  }
  int SavedFrames() {
    engine::Preferences reopened(folder / "data" / engine::Preferences::kFileName);
    return reopened.GetInt("frames", -1);
  }

  engine::TempFolder folder;
  engine::ScopedResourceRoot root{engine::Resources::Root()};
  engine::ScopedPreferences preferences;
  std::filesystem::path previousData = engine::FileSystem::PersistentDataPath();
  engine::LogCapture log;
  MainOptions options;
};

TEST_F(MainProgramTest, RunsTheFirstSceneForTheGivenFramesThenQuitsAndSaves) {
  options.frames = 4;
  EXPECT_EQ(RunMain(options), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[StartMessage] boot"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[SceneLoader] Loaded scene 'Boot' (build index 0)"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[FrameCounter] quit after 4")) << "the quit notice comes before the end";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Glimmerhold] Stopped after 4 frames"));
  EXPECT_EQ(SavedFrames(), 4) << "the preferences were saved";
}

TEST_F(MainProgramTest, ASignalEndsTheRunAfterTheQuitNotice) {
  options.scene = "Other";
  EXPECT_EQ(RunMain(options), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[FrameCounter] quit after 3"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Glimmerhold] Stopped after 4 frames"))
      << "the signal of frame 3 is picked up at the start of frame 4";
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(SavedFrames(), 4) << "the frame that delivered the quit notice runs to its end";
}

TEST_F(MainProgramTest, NoStartSceneIsAFailedStart) {
  options.scene = "Missing";
  EXPECT_EQ(RunMain(options), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SceneLoader] The scene 'Missing' is not in the build list"));
  options.scene.clear();
  options.assets = folder / "nothing";
  EXPECT_EQ(RunMain(options), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SceneLoader] No build list 'Scenes/BuildList'"));
}

TEST(PackagedAssetsTest, TheProgramRunsFromTheFirstSceneToTheBusStopAndSavesOnQuit) {
  engine::TempFolder data;
  engine::ScopedResourceRoot root{engine::Resources::Root()};
  engine::ScopedPreferences preferences;
  const auto previousData = engine::FileSystem::PersistentDataPath();
  engine::LogCapture log;
  MainOptions options;
  options.assets = std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets";
  options.dataDir = data.Path();
  options.fixedDt = 0.0333f;
  // The start-up chain (1.5 s), the logo (3 s), 0.1 s, then the switch with its fades.
  options.frames = 300;
  EXPECT_EQ(RunMain(options), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[SceneLoader] Loaded scene '_Start' (build index 3)"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[SceneManager] OnTeleportComplete TELEPORT_BUSSTOP"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[PlayerSpawnPoint] Tirelle(Clone) is at StartPoint"));
  // The quit saves once more after the switch's two saves.
  const auto messages = log.Messages(LogLevel::Info);
  const auto complete = std::find(messages.begin(), messages.end(), "[SceneManager] OnTeleportComplete TELEPORT_BUSSTOP");
  EXPECT_TRUE(std::any_of(complete, messages.end(), [](const std::string& m) {
    return m.starts_with("[SaveController] Saving to player prefs... Done");
  }));
  for (const auto& message : log.Messages(LogLevel::Warning))
    EXPECT_TRUE(testing::IsChargeToolsAccount(LogLevel::Warning, message)) << message;
  // The link buttons wait for the HUD, which is not built yet, and the models for the collaborators still to
  // come; nothing else may fail.
  for (const auto& message : log.Messages(LogLevel::Error))
    EXPECT_TRUE(message.find("ExtLinkController") != std::string::npos || testing::IsStillToCome(message)) << message;
  engine::FileSystem::SetPersistentDataPath(previousData);
}

}  // namespace
}  // namespace app
