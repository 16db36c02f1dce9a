// The main road of a fresh game: the start-up scenes, the composition root, the logo, the interface and the
// first location, then a switch, a quit and the next start.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/scenes/scene_manager.h"
#include "app/state/save_controller.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "game/app_listener.h"
#include "game/game_run.h"
#include "ui/gui_root.h"
#include "world/player_agent.h"

namespace app {
namespace {

using engine::LogLevel;
using testing::GameRun;

constexpr const char* kSaveDone = "[SaveController] Saving to player prefs... Done";

struct TeleportJournal {
  std::vector<std::string> entries;
  void Started(Teleport t) { entries.push_back("started " + core::EnumToString(t)); }
  void Complete(Teleport t) { entries.push_back("complete " + core::EnumToString(t)); }
  void Listen(ISceneManager& scenes) {
    scenes.OnTeleportStarted().Subscribe(engine::MakeDelegate(this, &TeleportJournal::Started));
    scenes.OnTeleportComplete().Subscribe(engine::MakeDelegate(this, &TeleportJournal::Complete));
  }
};

class StartRoadTest : public ::testing::Test {
 protected:
  std::size_t Saves(const GameRun& run) const {
    std::size_t count = 0;
    for (const auto& message : run.log.Messages(LogLevel::Info))
      if (message.starts_with(kSaveDone)) ++count;
    return count;
  }

  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
};

TEST_F(StartRoadTest, AFreshGameGoesFromTheStartUpScenesToTheBusStop) {
  GameRun run(data_.Path());
  // The permission is granted on this device: the version check comes next.
  ASSERT_TRUE(run.RunUntilScene("_CheckVersion", 1.f));
  run.elapsed = 0.f;

  // No version-check address: the check is skipped and the scene left half a second later.
  ASSERT_TRUE(run.RunUntilScene("_Load", 2.f));
  EXPECT_NEAR(run.elapsed, 0.5f, 2 * GameRun::kFrame);
  const float loadStarted = run.elapsed;
  ASSERT_TRUE(run.RunUntilScene("_Start", 2.f));
  EXPECT_NEAR(run.elapsed - loadStarted, 1.f, 2 * GameRun::kFrame);

  // The composition root built the container and the logo plays with input off.
  ASSERT_NE(run.Root(), nullptr);
  auto gui = run.Container().Resolve<ui::IGuiRoot>();
  EXPECT_FALSE(gui->IsInputEnabled());
  EXPECT_TRUE(run.log.Contains(LogLevel::Info, "[Video] Play video by name: Tolvo_logo_ru.mp4"));
  EXPECT_EQ(run.engine.GetWorld().FindNode("APP INIT"), nullptr);
  TeleportJournal journal;
  journal.Listen(*run.Container().Resolve<ISceneManager>());
  // A pause during the logo finds no application listener yet: only the recharge timers save, to keep the
  // time the game went to the background.
  const std::size_t savesDuringLogo = Saves(run);
  run.engine.GetApplication().NotifyPause(true);
  run.Step();
  run.engine.GetApplication().NotifyPause(false);
  run.Step();
  EXPECT_EQ(Saves(run), savesDuringLogo + 1);
  EXPECT_TRUE(run.log.ContainsSubstring(LogLevel::Warning, "[ToolsTime] OffTime is "));
  EXPECT_FALSE(run.log.ContainsSubstring(LogLevel::Info, "[AppListener]"));

  ASSERT_TRUE(run.RunUntil([&] { return run.engine.GetWorld().FindNode("APP INIT") != nullptr; }, 5.f));
  EXPECT_TRUE(gui->IsInputEnabled());
  EXPECT_NE(run.engine.GetWorld().FindNode("APP INIT")->GetComponent<AppListener>(), nullptr);
  const float initApp = run.elapsed;
  const std::size_t savesBeforeSwitch = Saves(run);

  ASSERT_TRUE(run.RunUntilLogged("[ApplicationInitializer] Starting the scenarios", 1.f));
  // The timer fires in the first frame past its deadline.
  EXPECT_GT(run.elapsed - initApp, 0.1f);
  EXPECT_LE(run.elapsed - initApp, 0.1f + 2 * GameRun::kFrame);
  EXPECT_EQ(run.engine.GetApplication().GetTargetFrameRate(), 30);

  ASSERT_TRUE(run.RunUntilScene("LOC_BusStop", 3.f));
  ASSERT_TRUE(run.RunUntil([&] { return journal.entries.size() == 2; }, 3.f));
  run.RunUntil([] { return false; }, 1.f);
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"started TELEPORT_BUSSTOP", "complete TELEPORT_BUSSTOP"}));
  EXPECT_EQ(Saves(run) - savesBeforeSwitch, 2u);
  EXPECT_FALSE(run.Container().Resolve<ISceneManager>()->IsInLoadProcess());
  // The heroine stands at the start point.
  auto* heroine = run.engine.GetWorld().FindComponentOfType<world::PlayerAgent>();
  ASSERT_NE(heroine, nullptr);
  const engine::Node* startPoint = run.engine.GetWorld().FindNode("StartPoint");
  ASSERT_NE(startPoint, nullptr);
  EXPECT_EQ(heroine->GetNode().GetTransform().GetPosition(), startPoint->GetTransform().GetPosition());
  EXPECT_EQ(run.engine.GetWorld().FindComponentsOfType<world::PlayerAgent>().size(), 1u);
}

TEST_F(StartRoadTest, TheNextStartGoesToWhereTheLastRunEnded) {
  {
    GameRun run(data_.Path(), "_Start");
    ASSERT_TRUE(run.RunUntilScene("LOC_BusStop", 8.f));
    auto scenes = run.Container().Resolve<ISceneManager>();
    ASSERT_TRUE(run.RunUntil([&] { return !scenes->IsInLoadProcess(); }, 3.f));
    scenes->LoadScene(Teleport::TELEPORT_CITY, "StartPoint");
    ASSERT_TRUE(run.RunUntilScene("LOC_City", 3.f));
    ASSERT_TRUE(run.RunUntil([&] { return !scenes->IsInLoadProcess(); }, 3.f));
    run.Quit();
  }
  preferences_.Reopen();
  GameRun next(data_.Path(), "_Start");
  ASSERT_TRUE(next.RunUntil([&] { return next.ActiveScene().starts_with("LOC_"); }, 8.f));
  EXPECT_EQ(next.ActiveScene(), "LOC_City");
}

TEST_F(StartRoadTest, AnOlderSaveKeepsItsTutorialProgressThroughTheFirstStart) {
  // Older forms carried no flag for the first scenario; their progress must survive the first start.
  const std::string tutorial = R"("ScenarioSaves":{"Unlock1_Tutorial":{"ScenarioName":"Unlock1_Tutorial",
      "TimePointer":"","SavedStateName":"State 2","ExecutedActions":["State 1","State 2","State 26"]}})";
  for (const std::string version : {"2", "4"}) {
    SCOPED_TRACE("version " + version);
    engine::Preferences::Current().SetString("GameState",
                                             "{\"JSonVersion\":" + version + ",\"SpellsList\":[]," + tutorial + "}");
    GameRun run(data_.Path(), "_Start");
    ASSERT_TRUE(run.RunUntilLogged("[ApplicationInitializer] Starting the scenarios", 8.f));
    EXPECT_FALSE(run.log.ContainsSubstring(LogLevel::Warning, "USING FRESH PROFILE"));
    // The save right after the scenarios started, before their machines run (the packaged tutorial then
    // finishes at once and takes its save with it).
    run.Container().Resolve<ISaveController>()->SaveGame();
    const auto saved = nlohmann::json::parse(engine::Preferences::Current().GetString("GameState"));
    EXPECT_EQ(saved.at("FirstScenarioGiven"), true);
    ASSERT_TRUE(saved.at("ScenarioSaves").contains("Unlock1_Tutorial")) << saved.at("ScenarioSaves").dump();
    const auto& tutorialSave = saved.at("ScenarioSaves").at("Unlock1_Tutorial");
    EXPECT_EQ(tutorialSave.at("ExecutedActions"), nlohmann::json::parse(R"(["State 1","State 2","State 26"])"));
    EXPECT_EQ(tutorialSave.at("SavedStateName"), "State 2");
    run.Quit();
  }
}

}  // namespace
}  // namespace app
