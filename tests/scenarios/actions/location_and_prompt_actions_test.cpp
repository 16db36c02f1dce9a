// The scenario actions that wait on the world or the player: the location load with its video, the attic
// camera flight and the permission prompt, run by the real runner on a stepped clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/localization/localization.h"
#include "domain/ui/recording_allert_helper.h"
#include "engine/fsm/state_machine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/render/camera.h"
#include "engine/runtime_permissions.h"
#include "engine/transform.h"
#include "engine/video_player.h"
#include "scenarios/actions/load_location_scenario_action.h"
#include "scenarios/actions/request_permission_for_ads.h"
#include "scenarios/scenario_fixture.h"
#include "scenarios/state_actions.h"
#include "ui/recording_gui_root.h"
#include "world/camera_zoom_controller.h"
#include "world/fake_scene_manager.h"
#include "world/game_input_mediator.h"
#include "world/video_camera.h"

namespace scenarios {
namespace {

using app::Teleport;
using engine::LogLevel;
using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// Holds the fixture without the gtest base, so that the permission table can build a fresh one for
// each row inside its loop. LocationAndPromptActionsTest adds ::testing::Test for the tests that
// need one fixture only.
struct LocationActions : testing::ScenarioFixture {
  std::shared_ptr<ui::testing::RecordingGuiRoot> gui = std::make_shared<ui::testing::RecordingGuiRoot>();
  std::shared_ptr<world::testing::FakeSceneManager> scenes = std::make_shared<world::testing::FakeSceneManager>();
  std::shared_ptr<ui::testing::RecordingAllertHelper> alerts = std::make_shared<ui::testing::RecordingAllertHelper>();
  std::shared_ptr<world::GameInputMediator> input = std::make_shared<world::GameInputMediator>();
  engine::ScopedPreferences prefs;
  // Stays null until Start hands it to StartScenario, and a test may reset it again, so teardown
  // has to check it.
  std::shared_ptr<QuestScenarioRunner> runner;

  // The permissions object is reached through Current() and outlives a fixture, so it is reset
  // here and again in the destructor. Otherwise queued answers and the request count of one test
  // would show up in the next.
  LocationActions() {
    RegisterStateActions();
    engine::RuntimePermissions::Current().Reset();
    // The aliasing constructor over an empty shared_ptr gives a pointer to the container that owns
    // nothing. An owning pointer would have the container hold itself and delete a plain member at
    // the end.
    container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    container.RegisterInstance<ui::IGuiRoot>(gui);
    container.RegisterInstance<app::ISceneManager>(scenes);
    container.RegisterInstance<ui::IAllertHelper>(alerts);
    container.RegisterInstance(input);
    // The scene objects are registered under node names, and these must stay equal to the names
    // that AddVideoCamera and AddMainCamera give their nodes.
    container.RegisterSceneObject<world::VideoCamera>("Video Camera");
    container.RegisterSceneObject<engine::Camera>("Main Camera");
    container.RegisterSceneObject<world::CameraZoomController>("Main Camera");
    player->FirstScenarioGiven(true);
  }
  // Disposes the runner while the container and the fakes still exist, since members are destroyed
  // only after this body has run.
  ~LocationActions() {
    if (runner) runner->OnDispose();
    engine::RuntimePermissions::Current().Reset();
  }

  // The teleport video of a quarter second, on a player the engine runs.
  world::VideoCamera* AddVideoCamera() {
    // The length of 0.25 s is what the video tests time themselves by: 0.1 s is still inside the
    // video, 0.1 s plus 0.3 s is past its end.
    Put("Videos/VideoList.json", R"({"videos": [{"name": "Teleport.mp4", "duration": 0.25}]})");
    engine::Node* node = Node("Video Camera");
    auto* player = node->AddComponent<engine::VideoPlayer>();
    // The component is built by hand and its references are filled before AddComponent, so the
    // node never holds a camera without its player and panel.
    auto camera = std::make_shared<world::VideoCamera>();
    camera->_mediaPlayer = engine::Ref<engine::VideoPlayer>::FromThis(player);
    camera->_videoPanel = engine::Ref<engine::Node>::FromThis(Node("Panel", node));
    // The key must be the file name used in the video list above.
    camera->_videoCutColor = {{"Teleport.mp4", {0.f, 1.f, 0.f, 1.f}, "Textures/TeleportStart"}};
    return static_cast<world::VideoCamera*>(node->AddComponent(camera));
  }
  // Adds no zoom controller; a flight test does that itself before it starts the scenario. The
  // node is returned so that a test can read its position or destroy it.
  engine::Node* AddMainCamera(glm::vec3 position) {
    engine::Node* node = Node("Main Camera");
    node->AddComponent<engine::Camera>();
    node->GetTransform().SetPosition(position);
    return node;
  }

  // Starts a scenario whose state "Act" holds this action and moves on to "Done" when it finishes; a
  // state "Other" stands ready for a transition from outside.
  engine::fsm::StateMachine& Start(const std::string& name, const Json& action) {
    PutScenario(name, testing::ScenarioDocument(
                          name, "NonTutorial",
                          Json::array({{{"name", "Act"},
                                        {"actions", Json::array({action})},
                                        {"transitions", Json::array({{{"on", "FINISHED"}, {"to", "Done"}}})}},
                                       {{"name", "Done"}, {"actions", Json::array()}},
                                       {{"name", "Other"}, {"actions", Json::array()}}})));
    engine::fsm::StateMachine* machine = StartScenario(runner, name);
    // The method returns a reference, so without a machine there is nothing to return. The ASSERT
    // macros need a void function, hence a recorded failure followed by abort.
    if (!machine) {
      ADD_FAILURE() << name << " did not start";
      std::abort();
    }
    return *machine;
  }
  static Json Action(const std::string& type, Json params = Json::object()) { return StateAction(type, std::move(params)); }
  // Counts 0.02 s for each Step, so StepFor(0.1f) makes about five steps, and float rounding may
  // add one more. The tests therefore check well before or after a moment, not exactly on it.
  void StepFor(float seconds) {
    for (float t = 0.f; t < seconds; t += 0.02f) Step();
  }
};

struct LocationAndPromptActionsTest : LocationActions, ::testing::Test {};

TEST_F(LocationAndPromptActionsTest, EveryLoadableSceneHasItsLocationAndAnotherValueIsADesignError) {
  using Scene = LoadLocationScenarioAction::SceneToLoad;
  const std::pair<Scene, Teleport> cases[] = {{Scene::Attic, Teleport::TELEPORT_ATTIC},
                                              {Scene::Park, Teleport::TELEPORT_PARK},
                                              {Scene::BussStop, Teleport::TELEPORT_BUSSTOP},
                                              {Scene::School, Teleport::TELEPORT_SCHOOL},
                                              {Scene::City, Teleport::TELEPORT_CITY},
                                              {Scene::Forest, Teleport::TELEPORT_FOREST}};
  // A plain lookup without scenario or world, so a wrong pair shows here before it can confuse the
  // tests that load.
  for (const auto& [scene, location] : cases) EXPECT_EQ(LoadLocationScenarioAction::LocationOf(scene), location);
  // 6 belongs to none of the six scenes above. The lookup has to throw instead of falling back to
  // some location.
  EXPECT_THROW(LoadLocationScenarioAction::LocationOf(static_cast<Scene>(6)), std::out_of_range);
}

// ShowVideo is left out, so the load has already been asked for when Start returns, with no step
// in between.
TEST_F(LocationAndPromptActionsTest, ALoadWithoutVideoGoesAtOnceAndWaitsForAnotherWayOut) {
  auto& machine = Start("Plain", Action("LoadLocationScenarioAction", {{"LoadScene", "Park"}}));
  ASSERT_EQ(scenes->loads.size(), 1u);
  EXPECT_EQ(scenes->loads[0], std::make_pair(Teleport::TELEPORT_PARK, std::string("StartPoint")));
  // Arriving at the very location that was asked for does not send FINISHED in this form. A
  // scenario that uses it needs another transition out of the state, unlike the video form, which
  // ends on the completed teleport.
  scenes->Arrive(Teleport::TELEPORT_PARK);
  StepFor(0.1f);
  EXPECT_EQ(machine.ActiveStateName(), "Act") << "it never finishes by itself";
}

TEST_F(LocationAndPromptActionsTest, AHandWrittenSceneNumberOutOfRangeLoadsNothingAndHoldsTheState) {
  // The capture has to exist before Start, because the action logs while its state is being
  // entered.
  engine::LogCapture log;
  auto& machine = Start("Wrong", Action("LoadLocationScenarioAction", {{"LoadScene", 6}, {"ShowVideo", true}}));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[LoadLocationScenarioAction] LoadScene 6 is no scene to load"));
  EXPECT_TRUE(scenes->loads.empty());
  // ShowVideo is true here, yet input stays on: a bad scene number must be turned down before the
  // video part switches input off, or nothing would ever switch it back.
  EXPECT_TRUE(gui->inputEnabled);
  StepFor(0.5f);
  EXPECT_TRUE(scenes->loads.empty());
  EXPECT_EQ(machine.ActiveStateName(), "Act");
}

TEST_F(LocationAndPromptActionsTest, TheVideoKeepsInputOffUntilItEndsThenTheTeleportFinishesTheState) {
  AddVideoCamera();
  auto& machine = Start("Video", Action("LoadLocationScenarioAction", {{"LoadScene", "City"}, {"ShowVideo", true}}));
  EXPECT_FALSE(gui->inputEnabled);
  // Input goes off on entering the state, while the scene manager has not been asked for anything
  // yet.
  EXPECT_TRUE(scenes->loads.empty()) << "the load waits for the video";
  StepFor(0.1f);
  EXPECT_FALSE(gui->inputEnabled);
  EXPECT_TRUE(scenes->loads.empty());
  // Brings the time to about 0.4 s, past the 0.25 s video. Its end does two things at once: it
  // gives input back and asks for the load.
  StepFor(0.3f);
  EXPECT_TRUE(gui->inputEnabled) << "the video has ended";
  ASSERT_EQ(scenes->loads.size(), 1u);
  EXPECT_EQ(scenes->loads[0].first, Teleport::TELEPORT_CITY);
  // Asking for the load is not enough to finish; the state holds until the scene manager reports
  // the teleport complete.
  EXPECT_EQ(machine.ActiveStateName(), "Act");
  scenes->Complete(Teleport::TELEPORT_CITY);
  EXPECT_EQ(machine.ActiveStateName(), "Done");
  // What it listened to is let go: a later teleport reaches nothing.
  scenes->Complete(Teleport::TELEPORT_PARK);
  EXPECT_EQ(scenes->loads.size(), 1u);
}

TEST_F(LocationAndPromptActionsTest, LeavingDuringTheVideoGivesInputBackAndTheVideoEndLoadsNothing) {
  AddVideoCamera();
  auto& machine = Start("Left", Action("LoadLocationScenarioAction", {{"LoadScene", "Forest"}, {"ShowVideo", true}}));
  ASSERT_FALSE(gui->inputEnabled);
  // The transition comes from outside, so the action never finishes and has to undo its input lock
  // on exit.
  machine.GoTo("Other");
  EXPECT_TRUE(gui->inputEnabled);
  // Half a second runs well past the end of the video, so a listener left on the player would have
  // loaded Forest by now.
  StepFor(0.5f);
  EXPECT_TRUE(scenes->loads.empty());
  EXPECT_TRUE(gui->inputEnabled);
}

TEST_F(LocationAndPromptActionsTest, QuittingDuringTheVideoGivesInputBack) {
  AddVideoCamera();
  Start("Quit", Action("LoadLocationScenarioAction", {{"LoadScene", "School"}, {"ShowVideo", true}}));
  ASSERT_FALSE(gui->inputEnabled);
  runner->OnDispose();
  // Resetting the pointer also keeps the fixture's destructor from disposing the same runner a
  // second time.
  runner.reset();
  // Input is checked after one step, so the teardown may give it back within that step and need
  // not do so inside OnDispose.
  Step();
  EXPECT_TRUE(gui->inputEnabled);
  StepFor(0.5f);
  EXPECT_TRUE(scenes->loads.empty());
}

TEST_F(LocationAndPromptActionsTest, TheAtticCameraFliesOutAndBackWithTheInputOff) {
  engine::Node* camera = AddMainCamera({1.f, 4.f, 9.f});
  // The flight needs this controller; without it the action warns and finishes at once, as a later
  // test shows.
  camera->AddComponent<world::CameraZoomController>();
  // DurationAnimation is the time of one leg. With 1 s the camera goes from x = 0 to 10 in the
  // first second and back to 0 in the next, two seconds in all.
  auto& machine = Start("Fly", Action("AtticCameraFlyAction",
                                      {{"StartXPosition", 0.f}, {"TargetXPostion", 10.f}, {"DurationAnimation", 1.f}}));
  EXPECT_FALSE(input->IsInputEnabled());
  StepFor(0.5f);
  const glm::vec3 halfWay = camera->GetTransform().GetPosition();
  // At 0.5 s the camera is half way out, so x is near 5; the tolerance covers the step size. Only
  // x is flown, so y and z must keep their exact values.
  EXPECT_NEAR(halfWay.x, 5.f, 0.5f);
  EXPECT_EQ(halfWay.y, 4.f);
  EXPECT_EQ(halfWay.z, 9.f);
  StepFor(1.f);
  // At 1.5 s the camera is half way back, so x is near 5 again. The state and the input lock last
  // for both legs.
  EXPECT_NEAR(camera->GetTransform().GetPosition().x, 5.f, 0.5f) << "on its way back";
  EXPECT_EQ(machine.ActiveStateName(), "Act");
  EXPECT_FALSE(input->IsInputEnabled());
  // Makes about 2.1 s in all, just past the two legs.
  StepFor(0.6f);
  EXPECT_LT(camera->GetTransform().GetPosition().x, 0.5f);
  EXPECT_EQ(machine.ActiveStateName(), "Done");
  EXPECT_TRUE(input->IsInputEnabled());
}

TEST_F(LocationAndPromptActionsTest, AFlightCutShortByItsHostGivesInputBackAndFinishes) {
  engine::Node* camera = AddMainCamera({1.f, 4.f, 9.f});
  camera->AddComponent<world::CameraZoomController>();
  auto& machine = Start("Cut", Action("AtticCameraFlyAction",
                                      {{"StartXPosition", 0.f}, {"TargetXPostion", 10.f}, {"DurationAnimation", 1.f}}));
  StepFor(0.3f);
  ASSERT_FALSE(input->IsInputEnabled());
  // Destroying the node ends the flight from below, without any transition. The action must still
  // notice, or the player would stay without input and the scenario would hang in "Act".
  world.Destroy(*camera);
  Step();
  EXPECT_TRUE(input->IsInputEnabled());
  EXPECT_EQ(machine.ActiveStateName(), "Done");
}

TEST_F(LocationAndPromptActionsTest, AFlightLeftEarlyGivesInputBackAndFinishesNothing) {
  engine::Node* camera = AddMainCamera({1.f, 4.f, 9.f});
  camera->AddComponent<world::CameraZoomController>();
  auto& machine = Start("Leave", Action("AtticCameraFlyAction",
                                        {{"StartXPosition", 0.f}, {"TargetXPostion", 10.f}, {"DurationAnimation", 1.f}}));
  StepFor(0.3f);
  machine.GoTo("Other");
  EXPECT_TRUE(input->IsInputEnabled());
  // Taken after the transition, so it is the place where the camera has to stay.
  const glm::vec3 left = camera->GetTransform().GetPosition();
  // Longer than the whole two-second flight, so a flight still running would have moved the
  // camera, and a late finish would have shown in the state name.
  StepFor(2.5f);
  EXPECT_EQ(camera->GetTransform().GetPosition(), left) << "the flight stopped with the state";
  EXPECT_EQ(machine.ActiveStateName(), "Other");
}

TEST_F(LocationAndPromptActionsTest, AFlightWithoutAZoomControllerWarnsAndFinishes) {
  engine::LogCapture log;
  // No camera node is added at all, so the action cannot get what it needs. It catches the
  // exception, logs it and finishes, and input is never left off.
  auto& machine = Start("NoZoom", Action("AtticCameraFlyAction", {{"TargetXPostion", 10.f}, {"DurationAnimation", 1.f}}));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "catched exception with: "));
  EXPECT_EQ(machine.ActiveStateName(), "Done");
  EXPECT_TRUE(input->IsInputEnabled());
}

TEST(PermissionPromptCasesTest, ThePermissionPromptFollowsThePlayersAnswers) {
  using Answer = engine::RuntimePermissions::Answer;
  // One row of the table: the state of the permission, the answers the system will give in order,
  // and what must come of them. The last answer decides the preference: ending on {false, true}
  // gives 1, ending on {false, false} gives -1, whatever the first refusal was.
  struct Case {
    const char* label;
    bool grantedBefore;
    std::vector<Answer> answers;
    Lines alerts;
    int requests;
    int preference;  // 0: not written
  } cases[] = {
      {"granted before", true, {}, {}, 0, 0},
      {"granted at the first ask", false, {{true, false}}, {"permission Allow storage access to watch videos."}, 1, 0},
      {"granted at the second ask",
       false,
       {{false, false}, {true, false}},
       {"permission Allow storage access to watch videos.",
        "permission Without storage access the video reward may be lost."},
       2,
       0},
      {"refused twice, never ask again",
       false,
       {{false, false}, {false, true}},
       {"permission Allow storage access to watch videos.",
        "permission Without storage access the video reward may be lost."},
       2,
       1},
      {"refused twice",
       false,
       {{false, true}, {false, false}},
       {"permission Allow storage access to watch videos.",
        "permission Without storage access the video reward may be lost."},
       2,
       -1},
  };
  for (const auto& c : cases) {
    // A new fixture for each row starts with reset permissions and its own player state, so rows
    // do not depend on their order.
    LocationActions run;
    app::ScopedLocalization localization;
    const std::string table =
        "KEY,English\n"
        "SCRIPTABLE_TEXTDB_TEXT_ADSBILLBOARDASKFORSDCARDREAD,Allow storage access to watch videos.\n"
        "SCRIPTABLE_TEXTDB_TEXT_REQUESTPERMISSIONFORADS_VIDEOREWARDLOS,Without storage access the video reward may be lost.\n";
    // The texts are loaded before the scenario starts, as the alerts expected in the table contain
    // these translations and not the keys.
    ASSERT_TRUE(app::Localization::LoadCSV(
        std::span(reinterpret_cast<const std::uint8_t*>(table.data()), table.size())));
    auto& permissions = engine::RuntimePermissions::Current();
    // Must come after the fixture is built, because its constructor resets the permissions.
    permissions.SetGranted(engine::Permission::ExternalStorageWrite, c.grantedBefore);
    for (const Answer& answer : c.answers) permissions.QueueAnswer(answer);
    auto& machine = run.Start("Ask", LocationActions::Action("RequestPermissionForAds"));
    // Checked before any alert is closed: the button is enabled in every row, whatever the player
    // answers later.
    EXPECT_TRUE(run.State().AdsButonEnabled) << c.label;
    // Closes at most two alerts, the most a row expects. With the permission granted before, no
    // alert is open and the loop does not run.
    for (int i = 0; i < 2 && run.alerts->action; ++i) {
      // The stored action is emptied before it is called, because closing one alert can lead to
      // the next, which stores its own action. Clearing it afterwards could wipe that one out.
      auto close = std::exchange(run.alerts->action, nullptr);
      close();
      run.Step();
    }
    EXPECT_EQ(machine.ActiveStateName(), "Done") << c.label;
    EXPECT_EQ(run.alerts->calls, c.alerts) << c.label;
    EXPECT_EQ(permissions.RequestCount(), c.requests) << c.label;
    // The default of 0 stands for a preference that was not written.
    EXPECT_EQ(engine::Preferences::Current().GetInt(RequestPermissionForAds::kPermissionAlwaysDenied, 0), c.preference)
        << c.label;
  }
}

TEST_F(LocationAndPromptActionsTest, APermissionAnswerAfterTheStateWasLeftReachesNothing) {
  auto& permissions = engine::RuntimePermissions::Current();
  permissions.SetGranted(engine::Permission::ExternalStorageWrite, false);
  // A refusal, which in a state still active would bring up the second alert.
  permissions.QueueAnswer({false, true});
  auto& machine = Start("Late", Action("RequestPermissionForAds"));
  ASSERT_TRUE(alerts->action);
  auto close = std::exchange(alerts->action, nullptr);
  close();
  // The state is left between the request and the step that follows, so the answer finds nobody
  // waiting for it.
  machine.GoTo("Other");
  Step();
  EXPECT_EQ(alerts->calls.size(), 1u) << "no second alert";
  EXPECT_EQ(machine.ActiveStateName(), "Other");
  // Nor does an alert closed after the state was left ask the system.
  machine.GoTo("Act");
  ASSERT_TRUE(alerts->action);
  close = std::exchange(alerts->action, nullptr);
  machine.GoTo("Other");
  // Read after the state was left and before the alert is closed, so a single extra request would
  // change the count.
  const int asked = permissions.RequestCount();
  close();
  Step();
  EXPECT_EQ(permissions.RequestCount(), asked);
}

}  // namespace
}  // namespace scenarios
