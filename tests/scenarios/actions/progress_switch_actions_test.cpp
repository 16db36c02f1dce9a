// The scenario actions that switch the season and new-year quests, the season button and the tutorial's
// milestones, run by the real runner over the real managers.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/definitions/npc_db.h"
#include "app/definitions/quest_scenario_db.h"
#include "app/definitions/season_quests_db.h"
#include "app/time/quest_timer.h"
#include "app/time/runtime_timer.h"
#include "app/time/time_fixture.h"
#include "engine/fsm/state_machine.h"
#include "engine/log.h"
#include "online/statistics/tutorial_progress_stats_gatherer.h"
#include "progress/i_seasons_manager.h"
#include "scenarios/quest_scenario_manager.h"
#include "scenarios/quest_script_fixture.h"
#include "scenarios/scenario_fixture.h"
#include "scenarios/season_quests_manager.h"
#include "scenarios/state_actions.h"
#include "ui/gui_controls_manager.h"

namespace scenarios {
namespace {

using engine::LogLevel;
using Json = nlohmann::json;
using Lines = std::vector<std::string>;
using ui::GuiControlID;

// A season whose window the test opens and closes.
struct SwitchedSeason final : progress::ISeasonsManager {
  // Closed by default, so a test that wants the window open has to say so.
  bool open = false;
  bool IsSeasonOpen() const override { return open; }
  core::TimeSpan GetSeasonDuration() const override { return {}; }
  // There is no current season and the duration is a default value, so an action under test can
  // only go by IsSeasonOpen.
  const app::Season* CurrentSeason() const override { return nullptr; }
  const progress::LeaguesAndEntitiesList& LeaguesAndEntities() const override { return leagues_; }

 private:
  // Kept as a member because the accessor above returns a reference.
  progress::LeaguesAndEntitiesList leagues_;
};

// Wires the real managers over a stepped clock. It stands apart from ::testing::Test so that the
// table test can build one per row, with or without the optional services.
struct Switches : testing::ScenarioFixture {
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 12, 27, 9));
  std::shared_ptr<app::RuntimeTimer> timer = std::make_shared<app::RuntimeTimer>();
  std::shared_ptr<SwitchedSeason> season = std::make_shared<SwitchedSeason>();
  std::shared_ptr<testing::RecordingStatistics> statistics = std::make_shared<testing::RecordingStatistics>();
  std::shared_ptr<QuestScenarioRunner> runner;

  // With false, neither the seasons manager nor the milestone gatherer is registered, which is how
  // the tests reach the paths of actions that find their service absent.
  explicit Switches(bool withSeasonAndMilestones = true) {
    RegisterStateActions();
    // The timer reads the same clock that is registered below, so both tell the same time.
    timer->CurrentTimeProvider = clock;
    // Points at the container without owning it, so the container neither keeps itself alive nor
    // gets deleted through this pointer.
    container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    container.RegisterInstance<app::ICurrentTimeProvider>(clock);
    container.RegisterInstance<app::IRuntimeTimer>(timer);
    container.RegisterInstance(std::make_shared<app::NpcDB>());
    container.RegisterInstance(std::make_shared<app::SeasonQuestsDB>());
    container.RegisterInstance(std::make_shared<app::QuestScenarioDB>());
    container.RegisterType<app::QuestTimer>();
    container.RegisterSingleton<SeasonQuestsManager>();
    container.RegisterSingleton<QuestScenarioManager>();
    container.RegisterSingleton<ui::GuiControlsManager>();
    if (withSeasonAndMilestones) {
      container.RegisterInstance<progress::ISeasonsManager>(season);
      // The order matters: the statistics are made ready first, then the gatherer gets its save
      // controller, and only then is it initialised with them. It is registered as a finished
      // instance, so it is wired by hand here.
      statistics->OnInjected();
      auto gatherer = std::make_shared<online::TutorialProgressStatsGatherer>();
      gatherer->SaveController = save;
      gatherer->Init(*statistics);
      container.RegisterInstance(gatherer);
    }
    player->FirstScenarioGiven(true);
  }
  ~Switches() {
    if (runner) runner->OnDispose();
  }

  // Runs a state of these actions that moves on to "Done" when they have finished; the state reached.
  std::string RunState(const std::string& name, const Json& actions) {
    PutScenario(name, testing::ScenarioDocument(
                          name, "NonTutorial",
                          Json::array({{{"name", "Act"},
                                        {"actions", actions},
                                        {"transitions", Json::array({{{"on", "FINISHED"}, {"to", "Done"}}})}},
                                       {{"name", "Done"}, {"actions", Json::array()}}})));
    engine::fsm::StateMachine* machine = StartScenario(runner, name);
    // The state is read right after the start, so these actions have to finish without further
    // steps. A scenario that did not start gives an empty string, which fails the comparison with
    // "Done" instead of crashing on a null machine.
    return machine ? machine->ActiveStateName() : std::string();
  }
  static Json Action(const std::string& type, Json params = Json::object()) { return StateAction(type, std::move(params)); }
  bool Control(GuiControlID id) { return container.Resolve<ui::GuiControlsManager>()->GetGuiControlState(id); }
};

struct ProgressSwitchActionsTest : Switches, ::testing::Test {};

TEST_F(ProgressSwitchActionsTest, TheSeasonAndNewYearQuestsAreSwitchedOn) {
  // Both actions sit in one state, so "Done" also shows that each of them finished.
  EXPECT_EQ(RunState("On", Json::array({Action("SwitchGeneratorSeasonQuest", {{"Enable", true}}),
                                   Action("SwitchOnNeyYearQuest")})),
            "Done");
  EXPECT_TRUE(container.Resolve<SeasonQuestsManager>()->IsActivated());
  EXPECT_TRUE(State().ActivateSeasonQuestGenerator);
  EXPECT_TRUE(State().NewYearQuestEnabled);
  // Runs as a second scenario under its own name on the same player, so the flag must really go
  // from true back to false.
  EXPECT_EQ(RunState("Off", Json::array({Action("SwitchGeneratorSeasonQuest", {{"Enable", false}})})), "Done");
  EXPECT_FALSE(State().ActivateSeasonQuestGenerator);
}

TEST(SeasonButtonCasesTest, TheSeasonButtonIsSwitchedOnlyInsideTheSeasonsWindow) {
  // The rule behind the rows: with the window open the button takes the asked value, otherwise it
  // keeps the one it had. So a closed season with the button on and false asked for leaves it on.
  struct Case {
    const char* label;
    bool withSeason, open, before, asked, after;
  } cases[] = {
      {"open season", true, true, false, true, true},
      {"open season, switched off", true, true, true, false, false},
      {"closed season", true, false, false, true, false},
      {"closed season keeps it on", true, false, true, false, true},
      {"no season service", false, false, false, true, false},
  };
  for (const auto& c : cases) {
    Switches run(c.withSeason);
    // In the row without the service this object is not registered, so its value reaches nobody.
    run.season->open = c.open;
    // The starting value is set before the scenario runs, so a row can tell a button left alone
    // from one that was switched.
    run.container.Resolve<ui::GuiControlsManager>()->SetGuiControlState(GuiControlID::SeasonButton, c.before);
    engine::LogCapture log;
    EXPECT_EQ(run.RunState("Season", Json::array({Switches::Action("SetSeasonButtonAfterTutorial",
                                                              {{"GuiControlID", "SeasonButton"}, {"ControlState", c.asked}})})),
              "Done")
        << c.label;
    EXPECT_EQ(run.Control(GuiControlID::SeasonButton), c.after) << c.label;
    // Compared in both directions: the warning must come without the service and must not come
    // with it. A closed season is therefore passed over in silence.
    EXPECT_EQ(log.ContainsSubstring(LogLevel::Warning, "[SetSeasonButtonAfterTutorial] No seasons manager"), !c.withSeason)
        << c.label;
  }
}

TEST_F(ProgressSwitchActionsTest, AMilestoneGoesOutOncePerPlayer) {
  const Json milestone = Action("AnalyticsTutorialProgressMilestone",
                                {{"StatsParams", {{"Group", "Location"}, {"Event", "Tutorial"}, {"Milestone", "first_photo"}, {"Postfix", "Passed"}}}});
  // A value other than zero, so that the reset to 0.0 after the milestone can be seen.
  State().TutorialStageTimeCounter = 12.0;
  EXPECT_EQ(RunState("First", Json::array({milestone})), "Done");
  // The event is put together from the parameters: group "Location", a space, event "Tutorial", an
  // equals sign, then milestone and postfix joined as "first_photo_Passed".
  EXPECT_EQ(statistics->sink->events, Lines{"Location Tutorial=first_photo_Passed"});
  EXPECT_EQ(State().TutorialStageTimeCounter, 0.0);
  // Opened after the first run, so the duplicate warning can only come from the second.
  engine::LogCapture log;
  // Another scenario sends the same milestone, so the repeat is recognised per player and not per
  // scenario. The event count stays at one, and the state still finishes.
  EXPECT_EQ(RunState("Again", Json::array({milestone})), "Done");
  EXPECT_EQ(statistics->sink->events.size(), 1u);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "Possible tutorial progress milestone duplicate"));
}

TEST(MilestoneWithoutGathererTest, AMilestoneWithoutItsGathererWarnsAndTheScenarioGoesOn) {
  // Leaves the gatherer out of the container. Losing a statistic must not hold up the tutorial, so
  // the action warns and still finishes.
  Switches run(false);
  engine::LogCapture log;
  EXPECT_EQ(run.RunState("Lost", Json::array({Switches::Action(
                                "AnalyticsTutorialProgressMilestone",
                                {{"StatsParams", {{"Group", "Attic"}, {"Event", "Tutorial"}, {"Milestone", "attic"}}}})})),
            "Done");
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "[AnalyticsTutorialProgressMilestone] No tutorial milestone gatherer"));
}

}  // namespace
}  // namespace scenarios
