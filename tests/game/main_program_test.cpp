/*
 * Runs the whole program through RunMain and judges it from outside: by its exit code, the
 * captured log and the preferences file left in a temporary data folder. The shared fixture sets a
 * fixed time step, so a frame count stands for a known stretch of game time, and puts the data
 * path back afterwards. One group of tests writes a tiny project of its own and uses a
 * frame-counting behaviour to tell how far a run got; the other runs the packaged assets. Some
 * tests call RunMain repeatedly on the same folder, so what one run saved is there for the next.
 */
#include "game/main_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/state/teleport.h"
#include "core/enum_info.h"
#include "core/random_utils.h"
#include "domain/app/collectible_flags.h"
#include "game/charge_tools_log.h"
#include "game/still_to_come.h"
#include "engine/behaviour.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/render/shader.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"

namespace app {
namespace {

// The link buttons wait for the HUD; the rest are the lines of the collaborators still to come.
bool IsErrorOfAPieceStillToCome(const std::string& message) {
  return message.find("ExtLinkController") != std::string::npos || testing::IsStillToCome(message);
}

using engine::LogLevel;

int CountContaining(const std::vector<std::string>& messages, std::string_view part) {
  return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                        [&](const std::string& m) { return m.find(part) != std::string::npos; }));
}

// Counts its frames, sets a preference, and raises SIGTERM in frame `signalAt` (0: never).
class FrameCounter final : public engine::Behaviour {
  void DeclareFields(engine::FieldSink& f) override { f("signalAt", signalAt); }

 public:
  // frames_ is raised before the comparison and so starts at 1, which is why 0 never matches.
  int signalAt = 0;

 protected:
  void Update() override {
    // Stores the count in every frame, so the saved value tells how many updates ran, whether or
    // not the quit notice came.
    engine::Preferences::Current().SetInt("frames", ++frames_);
    if (frames_ == signalAt) std::raise(SIGTERM);
  }
  void OnApplicationQuit() override {
    engine::Log::Info("[FrameCounter] quit after " + std::to_string(frames_));
    // A key of its own, so a test can tell that the quit notice itself was delivered before the
    // save.
    engine::Preferences::Current().SetInt("quitAfter", frames_);
  }

 private:
  int frames_ = 0;
};

// One stepped program run in a temporary folder; the data path comes back after.
struct ProgramRun : ::testing::Test {
  ProgramRun() {
    options.dataDir = folder / "data";
    options.fixedDt = 0.0333f;
  }
  ~ProgramRun() override { engine::FileSystem::SetPersistentDataPath(previousData); }

  engine::TempFolder folder;
  // Sets the root to the value it already has; the object is here so that the root is put back at
  // the end, whatever a run has pointed it at.
  engine::ScopedResourceRoot root{engine::Resources::Root()};
  engine::ScopedPreferences preferences;
  std::filesystem::path previousData = engine::FileSystem::PersistentDataPath();
  engine::LogCapture log;
  MainOptions options;
};

struct MainProgramTest : ProgramRun {
  MainProgramTest() {
    engine::ComponentRegistry::Register<FrameCounter>("FrameCounter");
    // The order of this list gives the build index, Boot 0 and Other 1, and the names carry no
    // .scene extension. Without a chosen scene the run starts with the first.
    Put("Scenes/BuildList.json", R"({"scenes": ["Scenes/Boot", "Scenes/Other"]})");
    // The project tables every program run loads.
    Put("Config/Layers.json", R"({"Layers": [{"Index": 0, "Name": "Default"}]})");
    Put("Config/Shaders.json", R"({"Shaders": []})");
    Put("Scenes/Boot.scene", R"({"roots": [{"name": "Boot", "components": [{"type": "FrameCounter"},
                                 {"type": "StartMessage", "fields": {"message": "boot"}}]}]})");
    Put("Scenes/Other.scene", R"({"roots": [{"name": "Other", "components": [
                                 {"type": "FrameCounter", "fields": {"signalAt": 3}}]}]})");
    options.assets = folder / "assets";
  }

  void Put(const std::filesystem::path& relative, std::string_view content) {
    const auto path = folder / "assets" / relative;
    std::filesystem::create_directories(path.parent_path());
    // Replaces an earlier file of that name, which lets a test overwrite Boot.scene. The stream is
    // a temporary, closed at the end of the statement, so the content is written out before
    // RunMain reads it.
    std::ofstream(path) << content;
  }
  int SavedFrames(const char* key = "frames") {
    // Opens the file afresh instead of asking the preferences in memory, so the value shows what
    // was really saved. It gives -1 when the key isn't there, as when no frame ran.
    engine::Preferences reopened(folder / "data" / engine::Preferences::kFileName);
    return reopened.GetInt(key, -1);
  }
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
  // options.frames stays at its default of -1, so the signal is what ends this run.
  options.scene = "Other";
  EXPECT_EQ(RunMain(options), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[FrameCounter] quit after 3"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Glimmerhold] Stopped after 4 frames"))
      << "the signal of frame 3 is picked up at the start of frame 4";
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  // The notice still sees a count of 3, then the update of frame 4 stores 4, so the two numbers
  // differ by one.
  EXPECT_EQ(SavedFrames(), 4) << "the frame that delivered the quit notice runs to its end";
}

TEST_F(MainProgramTest, NoStartSceneIsAFailedStart) {
  options.scene = "Missing";
  EXPECT_EQ(RunMain(options), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SceneLoader] The scene 'Missing' is not in the build list"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << ::testing::PrintToString(log.Messages(LogLevel::Error));
}

TEST_F(MainProgramTest, AnAssetsFolderWithoutABuildListIsOneLineAndAFailedStart) {
  std::filesystem::create_directories(folder / "empty");
  std::ofstream(folder / "file") << "x";
  // A path that doesn't exist, a folder without a build list and a plain file in place of a folder
  // all have to end in the same message.
  for (const auto& assets : {folder / "nothing", folder / "empty", folder / "file"}) {
    log.Clear();
    options.assets = assets;
    EXPECT_EQ(RunMain(options), 1) << assets;
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"[Glimmerhold] The assets folder " + engine::FileSystem::Quote(assets.string()) +
                                       " does not exist or has no Scenes/BuildList"});
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  }
}

TEST_F(MainProgramTest, AStartSceneThatCannotBeLoadedEndsTheRunWithAFailure) {
  // The first scene loads the start scene after a second, as the start-up scenes do.
  Put("Scenes/BuildList.json", R"({"scenes": ["Scenes/Boot", "Scenes/_Start"]})");
  const std::string boot = R"({"roots": [{"name": "Boot", "components": [{"type": "LoadController"}]}]})";
  const std::string start = R"({"roots": [{"name": "Start"}]})";
  struct Case {
    std::string bootText, startText;
    const char* failedScene;  // null: the start goes through
  };
  // In turn: a start scene that isn't JSON, a first scene that isn't JSON, a start scene with an
  // unknown component type, and a pair that loads.
  for (const Case& c : {Case{boot, "{ not json", "_Start"}, Case{"{ not json", start, "Boot"},
                        Case{boot, R"({"roots": [{"name": "S", "components": [{"type": "Nope"}]}]})", "_Start"},
                        Case{boot, start, nullptr}}) {
    log.Clear();
    Put("Scenes/Boot.scene", c.bootText);
    Put("Scenes/_Start.scene", c.startText);
    // About 2 s of game time, enough to get past the one-second wait to the loading of the start
    // scene.
    options.frames = 60;
    EXPECT_EQ(RunMain(options), c.failedScene ? 1 : 0) << c.startText;
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Glimmerhold] Stopped after 60 frames")) << "the run goes on to its end";
    const auto lines = log.Lines();
    // Counts at every log level and by the ending alone, so a second report for another scene or
    // at another level would be noticed.
    const auto failures = std::count_if(lines.begin(), lines.end(), [](const engine::LogLine& line) {
      return line.message.ends_with("could not be loaded: the start cannot continue");
    });
    EXPECT_EQ(failures, c.failedScene ? 1 : 0) << c.startText;
    if (c.failedScene) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("[Glimmerhold] The scene '") + c.failedScene +
                                                    "' could not be loaded: the start cannot continue"));
    } else {
      EXPECT_TRUE(log.Contains(LogLevel::Info, "[SceneLoader] Loaded scene '_Start' (build index 1)"));
    }
  }
}

TEST_F(MainProgramTest, AnErrorThatEscapesAFrameEndsTheRunWithTheQuitSave) {
  // Three stepped frames of about 3000 years take the device clock past its last date.
  options.fixedDt = 1e11f;
  options.frames = 10;
  EXPECT_EQ(RunMain(options), 1);
  const auto errors = log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_TRUE(errors[0].starts_with("[Glimmerhold] The run stopped on an error: ")) << errors[0];
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, "[FrameCounter] quit after "));
  EXPECT_GT(SavedFrames("quitAfter"), 0) << "the quit notice and the save still ran";
}

TEST_F(MainProgramTest, AScriptRunsItsCommandsAndTheProgramEndsWithItSavingEachTime) {
  struct Case {
    const char* script;
    int exitCode;
    const char* error;
  };
  // The trailing "wait 10" would take about 300 frames at 0.0333 s. Staying under 30 below
  // therefore shows that a failed expectation and a quit both end the run at once.
  const Case cases[] = {
      {"wait 0.1\nexpect active Boot\nexpect log \"[StartMessage] boot\"", 0, nullptr},
      {"wait 0.1\nexpect inactive Boot\nwait 10", kScriptFailed,
       "[InputScript] line 2: expected no active node at \"Boot\"; one is active"},
      {"wait 0.2\nquit\nwait 10", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    log.Clear();
    std::ofstream(folder / "walk.script") << c.script;
    options.inputScript = folder / "walk.script";
    EXPECT_EQ(RunMain(options), c.exitCode);
    if (c.error) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, "[FrameCounter] quit after ")) << "the quit notice came";
    EXPECT_GT(SavedFrames(), 0) << "the run was saved";
    EXPECT_LT(SavedFrames(), 30) << "the program ends with the script";
  }
}

TEST_F(MainProgramTest, AScriptThatCannotBeReadRunsNothing) {
  for (const char* script : {"wait 1\njump", "wait one"}) {
    log.Clear();
    std::ofstream(folder / "bad.script") << script;
    options.inputScript = folder / "bad.script";
    EXPECT_EQ(RunMain(options), kScriptUnreadable) << script;
    EXPECT_EQ(SavedFrames(), -1) << "not a frame ran";
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Info, "[SceneLoader]"));
  }
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[InputScript] line 1: \"one\" is not a number"));
  options.inputScript = folder / "missing.script";
  EXPECT_EQ(RunMain(options), kScriptUnreadable);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[InputScript] line 0: can't read the script"));
}

TEST_F(MainProgramTest, ASeedMakesTheRandomSourcesRepeat) {
  // Draws a number from each source in its first frame and stores them.
  struct Drawer final : engine::Behaviour {
    void Update() override {
      if (drawn_) return;
      drawn_ = true;
      // The wide range, over a billion values, makes it very unlikely that two seeds draw the same
      // number by chance.
      engine::Preferences::Current().SetInt("engine", GetEngine().GetRandom().Range(0, 1 << 30));
      engine::Preferences::Current().SetInt("game", core::RandomUtils::Range(0, 1 << 30));
    }
    bool drawn_ = false;
  };
  engine::ComponentRegistry::Register<Drawer>("Drawer");
  Put("Scenes/Boot.scene", R"({"roots": [{"name": "Boot", "components": [{"type": "Drawer"}]}]})");
  options.frames = 2;
  options.seed = 11;
  // Each call is a complete run on the same data folder, and the pair is read back from the file.
  // If nothing were ever stored, each pair would be -1 and -1 and the last check would fail.
  auto draws = [&] {
    EXPECT_EQ(RunMain(options), 0);
    engine::Preferences reopened(folder / "data" / engine::Preferences::kFileName);
    return std::make_pair(reopened.GetInt("engine", -1), reopened.GetInt("game", -1));
  };
  const auto first = draws();
  EXPECT_EQ(draws(), first);
  options.seed = 12;
  EXPECT_NE(draws(), first);
}

// The real program on the packaged assets, from a fresh data folder.
struct PackagedAssetsTest : ProgramRun {
  PackagedAssetsTest() { options.assets = std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"; }
};

TEST_F(PackagedAssetsTest, TheProgramRunsFromTheFirstSceneToTheBusStopAndSavesOnQuit) {
  // The start-up chain (1.5 s), the logo (3 s), 0.1 s, then the switch with its fades.
  options.frames = 300;
  // 300 frames of 0.0333 s are about 10 s; the steps above take 4.6 s of it and leave some 5 s for
  // the switch.
  EXPECT_EQ(RunMain(options), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[SceneLoader] Loaded scene '_Start' (build index 3)"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[SceneManager] OnTeleportComplete TELEPORT_BUSSTOP"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[PlayerSpawnPoint] Tirelle(Clone) is at StartPoint"));
  // The bus stop is dressed for its light phase and weather on arrival.
  const auto info = log.Messages(LogLevel::Info);
  // Either configuration is accepted, because the test doesn't fix the light phase.
  EXPECT_TRUE(std::any_of(info.begin(), info.end(), [](const std::string& m) {
    return m == "[LightmapSwitcher] TELEPORT_BUSSTOP configuration 0" || m == "[LightmapSwitcher] TELEPORT_BUSSTOP configuration 1";
  }));
  EXPECT_TRUE(std::any_of(info.begin(), info.end(), [](const std::string& m) {
    return m.starts_with("[IlluminationController] TELEPORT_BUSSTOP ") && m.ends_with(" over 0 s");
  }));
  // The quit saves once more after the switch's two saves.
  const auto messages = log.Messages(LogLevel::Info);
  const auto complete = std::find(messages.begin(), messages.end(), "[SceneManager] OnTeleportComplete TELEPORT_BUSSTOP");
  // Searches from the arrival message onwards, so a save logged earlier doesn't count. Without
  // that message the range is empty and the check fails.
  EXPECT_TRUE(std::any_of(complete, messages.end(), [](const std::string& m) {
    return m.starts_with("[SaveController] Saving to player prefs... Done");
  }));
  // The charge tools give their account; no other warning (the heroine carries her plant progress bar).
  for (const auto& message : log.Messages(LogLevel::Warning))
    EXPECT_TRUE(testing::IsChargeToolsAccount(LogLevel::Warning, message)) << message;
  // The collectables of the bus stop stand: one familiar and one plant on two points each.
  EXPECT_EQ(CountContaining(log.Messages(LogLevel::Info), "[CollectablesManager] Spawned "), 2);
  // Only the lines of pieces not built yet; nothing else may fail.
  for (const auto& message : log.Messages(LogLevel::Error))
    EXPECT_TRUE(IsErrorOfAPieceStillToCome(message)) << message;
}

TEST_F(PackagedAssetsTest, TheWalkScriptWalksTheHeroineAtTheBusStop) {
  options.seed = 1;
  // Without a frame limit the script decides when the run ends; exit code 0 means that its
  // expectations held.
  options.inputScript = std::filesystem::path(GLIMMER_SOURCE_DIR) / "tests" / "scripts" / "walk_bus_stop.script";
  EXPECT_EQ(RunMain(options), 0);
  for (const auto& message : log.Messages(LogLevel::Error))
    EXPECT_TRUE(IsErrorOfAPieceStillToCome(message)) << message;
}

TEST_F(PackagedAssetsTest, TheCityIsDressedForItsPhaseAndWeatherAndItsCarsStopForTheHeroine) {
  // A first run leaves a saved state at the bus stop; its last location then becomes the city.
  options.frames = 300;
  ASSERT_EQ(RunMain(options), 0);
  {
    // The block closes this object before the next run opens the same file.
    engine::Preferences saved(folder / "data" / engine::Preferences::kFileName);
    const std::string state = saved.GetString("GameState");
    // Takes the value in either form, a quoted name such as "TELEPORT_BUSSTOP" or a bare number
    // such as 6. The replacement below writes a number.
    const std::regex last(R"("LastVisitedTeleportName"\s*:\s*("[A-Z_]+"|[0-9]+))");
    ASSERT_TRUE(std::regex_search(state, last));
    saved.SetString("GameState", std::regex_replace(state, last, R"("LastVisitedTeleportName": 6)"));
    ASSERT_TRUE(saved.Save());
  }
  log.Clear();
  options.frames = -1;
  options.seed = 1;
  options.inputScript = std::filesystem::path(GLIMMER_SOURCE_DIR) / "tests" / "game" / "data" / "dressing_city.script";
  EXPECT_EQ(RunMain(options), 0);
  for (const auto& message : log.Messages(LogLevel::Error))
    EXPECT_TRUE(IsErrorOfAPieceStillToCome(message)) << message;
  // The preset applied on arrival is the one the shader globals hold after the last frame.
  const auto info = log.Messages(LogLevel::Info);
  const auto applied = std::find_if(info.begin(), info.end(), [](const std::string& m) {
    return m.starts_with("[IlluminationController] TELEPORT_CITY ") && m.ends_with(" over 0 s");
  });
  ASSERT_NE(applied, info.end());
  // What follows the prefix is the phase, the weather and then "over 0 s", so the first two words
  // are the two enum names.
  std::istringstream words(applied->substr(std::string("[IlluminationController] TELEPORT_CITY ").size()));
  std::string phase;
  std::string weather;
  words >> phase >> weather;
  engine::ScopedResourceRoot assets{std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"};
  const auto db = engine::Resources::LoadJson("Definitions/IlluminationDB");
  ASSERT_TRUE(db);
  // The log gives names and the table numbers, so the names are turned back into enum values
  // before the search.
  const int cycle = static_cast<int>(*core::EnumFromName<LightCycle>(phase));
  const int sky = static_cast<int>(*core::EnumFromName<Weather>(weather));
  // Points into db, so db must stay alive and unchanged until the last check. If several entries
  // match, the last one wins.
  const nlohmann::json* preset = nullptr;
  for (const auto& pack : (*db)["Settings"])
    if (pack["LevelTeleportID"] == static_cast<int>(Teleport::TELEPORT_CITY))
      for (const auto& s : pack["Settings"])
        if (s["LightCycle"] == cycle && s["Weather"] == sky) preset = &s;
  ASSERT_NE(preset, nullptr);
  const auto color = engine::Shader::GetGlobalColor("_TimeOfDayColor");
  // Exact equality works because an instant change, "over 0 s", leaves the table's own floats in
  // the globals with no blending.
  EXPECT_EQ(color.r, (*preset)["DayColor"][0].get<float>());
  EXPECT_EQ(color.b, (*preset)["DayColor"][2].get<float>());
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_LM_opacity"), (*preset)["LightmapOpacity"].get<float>());
  EXPECT_EQ(engine::Shader::IsKeywordEnabled("COLOR_MULTIPLY"), (*preset)["DayColorMultiply"].get<bool>());
}

}  // namespace
}  // namespace app
