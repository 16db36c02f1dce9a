// The charge tools on the main road: a fresh game's tutorial gives the first soft camera and sickle with their
// start charge, the state is saved, a restart does not give them again, and the time the game was closed is
// paid at the next start.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "collecting/charge_tools_mediator.h"
#include "collecting/charge_tools_model.h"
#include "collecting/charge_tools_time_manager.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "game/charge_tools_log.h"
#include "game/game_run.h"
#include "scenarios/quest_scenario_runner.h"
#include "ui/gui_root.h"

namespace app {
namespace {

using collecting::ToolType;
using engine::LogLevel;
using testing::GameRun;
using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// The lines of these classes that are not part of their normal account of what they do.
Lines UnexpectedLines(const GameRun& run) {
  static const char* const kTags[] = {"[ToolModel]", "[ToolsTime]", "[ChargeToolsDb]", "[BatteryLimitedCollection]",
                                      "[ChargeToolsMediator]", "[SetToolToPlayer]"};
  Lines unexpected;
  for (const auto& line : run.log.Lines()) {
    if (line.level == LogLevel::Info) continue;
    bool ours = false;
    for (const char* tag : kTags) ours = ours || line.message.find(tag) != std::string::npos;
    if (ours && !testing::IsChargeToolsAccount(line.level, line.message)) unexpected.push_back(line.message);
  }
  return unexpected;
}

class ChargeToolsRoadTest : public ::testing::Test {
 protected:
  static collecting::ChargeToolsModel& Model(GameRun& run) {
    return *run.Container().Resolve<collecting::ChargeToolsModel>();
  }
  static bool ToolsGiven(GameRun& run) {
    return run.Root() && Model(run).CurrentTool(ToolType::CameraCharge) &&
           Model(run).CurrentTool(ToolType::ShovelCharge);
  }
  static Json Saved() { return Json::parse(engine::Preferences::Current().GetString("GameState"))["ChargeToolsState"]; }
  // A first run to its tools, then `between`, a quit and the saved state reopened.
  void FirstRun(const std::function<void(GameRun&)>& between = {}) {
    GameRun run(data_.Path(), "_Start");
    ASSERT_TRUE(run.RunUntil([&] { return ToolsGiven(run); }, 10.f));
    if (between) between(run);
    run.Quit();
    EXPECT_EQ(UnexpectedLines(run), Lines{});
    preferences_.Reopen();
  }

  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
};

TEST_F(ChargeToolsRoadTest, ANewGameOwnsTheFirstSoftToolsWithTheirStartChargeAndSavesThem) {
  FirstRun([](GameRun& run) {
    collecting::ChargeToolsModel& model = Model(run);
    EXPECT_EQ(model.CurrentTool(ToolType::CameraCharge)->Id, "Camera0Soft");
    EXPECT_EQ(model.CurrentTool(ToolType::ShovelCharge)->Id, "Tool0Soft");
    EXPECT_EQ(model.GetCharge(ToolType::CameraCharge), model.CurrentTool(ToolType::CameraCharge)->ChargeStartCount);
    EXPECT_EQ(model.BatteriesSlotCount(), 4);
    // The tutorial was given in this very run: its tool lessons count as not passed until the next start, so
    // no recharge timer runs yet.
    auto* timers = run.engine.GetWorld().FindNode("TimeManager")->GetComponent<collecting::ChargeToolsTimeManager>();
    EXPECT_FALSE(timers->IsInited(ToolType::CameraCharge, CurrencyType::Soft));
  });
  const Json saved = Saved();
  for (const auto& [tool, id] : {std::pair{"CameraCharge", "Camera0Soft"}, std::pair{"ShovelCharge", "Tool0Soft"}}) {
    const Json& state = saved["ToolsState"][tool];
    EXPECT_EQ(state["CurrentId"], id);
    EXPECT_EQ(state["Ids"]["Soft"], id);
    EXPECT_EQ(state["Ids"]["Hard"], "");
    EXPECT_EQ(state["Charge"]["Soft"], 10);
    EXPECT_EQ(state["TimerInited"]["Soft"], false);
    EXPECT_EQ(state["TimerInited"]["Hard"], false);
  }
  ASSERT_EQ(saved["BatterySlots"].size(), 5u);
  EXPECT_EQ(saved["BatterySlots"][0]["SlotType"], 0);
  EXPECT_EQ(saved["BatterySlots"][0]["Open"], 3);
  EXPECT_EQ(saved["BatterySlots"][0]["SlotCount"], 3);
}

TEST_F(ChargeToolsRoadTest, TheInterfaceRootShowsTheChargeWindowInItsSlot) {
  GameRun run(data_.Path(), "_Start");
  ASSERT_TRUE(run.RunUntil([&] { return ToolsGiven(run); }, 10.f));
  {
    auto gui = std::dynamic_pointer_cast<ui::GuiRoot>(run.Container().Resolve<ui::IGuiRoot>());
    auto window = run.Container().Resolve<collecting::ChargeToolsMediator>();
    ASSERT_TRUE(gui && window);
    std::vector<std::string> shown;
    gui->GuiPanelShown().Subscribe([&](const ui::GuiPanelID& id) { shown.push_back(core::EnumToString(id)); });
    // As the HUD's camera button does.
    window->InitTool(ToolType::CameraCharge, [](ToolType, CurrencyType) {});
    gui->Show(ui::GuiPanelID::ChargeTools);
    EXPECT_EQ(shown, std::vector<std::string>{"ChargeTools"});
    ASSERT_NE(window->View(), nullptr);
    engine::Node& node = window->View()->GetNode();
    EXPECT_TRUE(node.ActiveSelf());
    ASSERT_NE(node.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(node.GetTransform().GetParent()->GetNode().GetName(), "ChargeTools") << "the window's slot";
    EXPECT_EQ(node.GetTransform().GetParent()->GetParent(), gui->NewUiParent());
    gui->Hide(ui::GuiPanelID::ChargeTools);
    EXPECT_FALSE(node.ActiveSelf());
  }
  // The hard camera is not owned: looking its empty id up is the database's warning, and nothing else is said.
  EXPECT_EQ(UnexpectedLines(run), Lines{"***** [ChargeToolsDb] : Can't find item with id "});
}

TEST_F(ChargeToolsRoadTest, ARestartDoesNotGiveTheToolsAgain) {
  FirstRun([](GameRun& run) { Model(run).RemoveDeltaCharge(ToolType::CameraCharge); });
  EXPECT_EQ(Saved()["ToolsState"]["CameraCharge"]["Charge"]["Soft"], 9);
  EXPECT_FALSE(Json::parse(engine::Preferences::Current().GetString("GameState"))["ScenarioSaves"].contains(
      "Unlock1_Tutorial"))
      << "the tutorial ran to its end in the frame it started";

  GameRun next(data_.Path(), "_Start");
  next.deviceClock.Advance(core::TimeSpan::FromMinutes(5));
  ASSERT_TRUE(next.RunUntilLogged("[ApplicationInitializer] Starting the scenarios", 10.f));
  next.RunUntil([] { return false; }, 1.f);
  EXPECT_EQ(Model(next).GetCharge(ToolType::CameraCharge), 9);
  EXPECT_EQ(Model(next).CurrentTool(ToolType::CameraCharge)->Id, "Camera0Soft");
  EXPECT_FALSE(next.log.ContainsSubstring(LogLevel::Warning, "[SetToolToPlayer]"));
  EXPECT_EQ(next.Container().Resolve<scenarios::QuestScenarioRunner>()->FindRunning("Unlock1_Tutorial"), nullptr);
}

TEST_F(ChargeToolsRoadTest, AnHourAwayIsPaidOnceAtTheNextStart) {
  FirstRun();
  // The camera's timer ran in the last session, which ended with 3 charge an hour before the next start.
  Json state = Json::parse(engine::Preferences::Current().GetString("GameState"));
  Json& camera = state["ChargeToolsState"]["ToolsState"]["CameraCharge"];
  camera["Charge"]["Soft"] = 3;
  camera["TimerInited"]["Soft"] = true;
  state["ChargeToolsState"]["OffGameTime"] = "2026-05-01T11:00:00Z";
  engine::Preferences::Current().SetString("GameState", state.dump());
  engine::Preferences::Current().Save();
  preferences_.Reopen();
  {
    GameRun next(data_.Path(), "_Start");
    next.deviceClock.Set(*core::DateTime::ParseIso("2026-05-01T12:00:00Z"));
    next.RunUntil([] { return false; }, 2.f);
    std::size_t paid = 0;
    for (const auto& message : next.log.Messages(LogLevel::Warning))
      if (message.starts_with("[ToolsTime] Tool CameraCharge Soft") && message.ends_with("| applyVal 6")) ++paid;
    EXPECT_EQ(paid, 1u);
    EXPECT_EQ(Model(next).GetCharge(ToolType::CameraCharge), 9);
    next.Quit();
    EXPECT_EQ(UnexpectedLines(next), Lines{});
  }
  preferences_.Reopen();
  EXPECT_EQ(Saved()["ToolsState"]["CameraCharge"]["Charge"]["Soft"], 9);
}

}  // namespace
}  // namespace app
