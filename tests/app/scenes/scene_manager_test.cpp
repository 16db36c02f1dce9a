/*
 * Drives a scene manager through whole scene switches, with real scene files and a real loader but
 * fake collaborators that write into one shared log. A request saves and asks for a fade, then
 * waits; the load begins only once the fader reports the screen covered, and it advances as the
 * engine steps frames. Most checks therefore compare the log's order of steps with the scene that
 * ends up active. The failure suite runs the same path for locations that cannot load and checks
 * where the player lands.
 */
#include "app/scenes/scene_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/cache_link_sync.h"
#include "app/scenes/runtime_cache_link.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "scene_fixture.h"
#include "scene_switch_fakes.h"

namespace app {
namespace {

using testing::SwitchLog;
using Steps = std::vector<std::string>;

class SceneManagerTest : public ::testing::Test, protected testing::SceneFixture {
 protected:
  // Every scene file holds a StartPoint root and a root named after the scene. The files must
  // exist before the build list is loaded, and the collaborators are assigned before OnInjected,
  // after which the manager is ready for requests.
  SceneManagerTest() {
    // LOC_Park is in the build but has no file; LOC_Forest is not in the build at all.
    Put("Scenes/BuildList.json",
        R"({"scenes": ["Scenes/_Start", "Scenes/LOC_BusStop", "Scenes/LOC_City", "Scenes/LOC_Attic_Level1",
                       "Scenes/LOC_Attic_Level3", "Scenes/LOC_Park"]})");
    for (const char* name : {"_Start", "LOC_BusStop", "LOC_City", "LOC_Attic_Level1", "LOC_Attic_Level3"}) {
      Put(std::string("Scenes/") + name + ".scene",
          R"({"roots": [{"name": "StartPoint"}, {"name": ")" + std::string(name) + R"("}]})");
    }
    PutTemplate("Prefabs/Hud", "Hud");
    engine.GetSceneLoader().LoadBuildList();

    manager.SaveController = std::make_shared<testing::FakeSaveController>(log);
    manager.FaderMediator = fader;
    manager.PlayerModel = player;
    manager.AtticMediator = std::make_shared<testing::FakeAtticMediator>(log);
    manager.AtticModel = atticModel;
    manager.PlayerSpawnModel = spawn;
    manager.OnInjected();
    // The two announcements go into the same log as the fakes' calls, so one list shows how they
    // interleave.
    manager.OnTeleportStarted().Subscribe([this](const Teleport& tp) { log.Add("started " + core::EnumToString(tp)); });
    manager.OnTeleportComplete().Subscribe([this](const Teleport& tp) { log.Add("complete " + core::EnumToString(tp)); });
    // Each test starts from an empty log, whatever the setup above has written.
    log.lines.clear();
  }
  // Links register with a static signal that outlives the fixture, so a link loaded here must not
  // leak into the count another test reads.
  ~SceneManagerTest() override { CacheLinkSync::ClearCache(); }

  // Covers the screen and steps frames until the switch has ended (or the frame budget is spent).
  void FinishSwitch(int frames = 10) {
    // Raises the completion event by hand; without it the manager would wait behind the fade
    // however many frames are stepped. The default budget of 10 frames of 0.02 s covers 0.2 s of
    // engine time and keeps a stuck switch from looping forever.
    fader->Finish();
    for (int i = 0; i < frames && manager.IsInLoadProcess(); ++i) engine.Step(0.02f);
  }
  bool Loaded(const std::string& scene) const {
    engine::Scene* active = world.GetActiveScene();
    // The name alone would not show that the scene's nodes were created, so a root from its file
    // must be found in the world too.
    return active && active->GetName() == scene && world.FindNode("StartPoint") != nullptr;
  }

  // Declared before the fakes because they keep a reference to it: members are built in this order
  // and destroyed in reverse, so the log outlives its writers.
  SwitchLog log;
  std::shared_ptr<testing::FakeFader> fader = std::make_shared<testing::FakeFader>(log);
  std::shared_ptr<testing::FakePlayerModel> player = std::make_shared<testing::FakePlayerModel>();
  std::shared_ptr<testing::FakePlayerSpawnModel> spawn = std::make_shared<testing::FakePlayerSpawnModel>();
  std::shared_ptr<testing::FakeAtticModel> atticModel = std::make_shared<testing::FakeAtticModel>(1);
  testing::TestSceneManager manager;
};

TEST_F(SceneManagerTest, ASwitchSavesFadesAnnouncesSavesLoadsAnnouncesAndFadesBackInThatOrder) {
  manager.LoadScene(Teleport::TELEPORT_CITY, "FromMap");
  EXPECT_TRUE(manager.IsInLoadProcess());
  EXPECT_EQ(spawn->TeleportTo, "FromMap");
  EXPECT_EQ(player->last, Teleport::TELEPORT_CITY);
  // The current scene changes when loading starts, not at the request.
  EXPECT_EQ(manager.CurrentScene(), Teleport::EMPTY);
  EXPECT_EQ(log.Steps(), (Steps{"save", "fade Scene"}));

  FinishSwitch();
  // There are two saves: one at the request, while the old scene is still shown, and one after the
  // start announcement, when its listeners have already run.
  EXPECT_EQ(log.Steps(), (Steps{"save", "fade Scene", "started TELEPORT_CITY", "save", "complete TELEPORT_CITY", "hide"}));
  EXPECT_FALSE(manager.IsInLoadProcess());
  EXPECT_EQ(manager.CurrentScene(), Teleport::TELEPORT_CITY);
  EXPECT_TRUE(Loaded("LOC_City"));
}

TEST_F(SceneManagerTest, TheLoadingBarFollowsTheLoadProgressUpToOne) {
  engine::LogCapture capture;
  manager.LoadScene(Teleport::TELEPORT_BUSSTOP, "StartPoint");
  FinishSwitch();
  const auto bars = log.Bars();
  // At least the 0, the final 1 and one value between or beside them are required, so a bar that
  // is drawn only once at the end would fail.
  ASSERT_GE(bars.size(), 3u);
  EXPECT_EQ(bars.front(), 0.f);
  EXPECT_EQ(bars.back(), 1.f);
  for (std::size_t i = 1; i < bars.size(); ++i) EXPECT_LE(bars[i - 1], bars[i]);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "[SceneManager] Loading... Complete 100%"));
}

TEST_F(SceneManagerTest, ASecondRequestDuringASwitchIsRefusedAndChangesNothing) {
  manager.LoadScene(Teleport::TELEPORT_CITY, "FromMap");
  // The refusal is tried in both waiting phases: while the fade is still running, and after the
  // screen is covered but before a frame has been stepped for the load.
  for (bool covered : {false, true}) {
    if (covered) fader->Finish();
    engine::LogCapture capture;
    const auto before = log.lines.size();
    manager.LoadScene(Teleport::TELEPORT_BUSSTOP, "Other");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Calling change scene being in scene loading process"));
    EXPECT_EQ(log.lines.size(), before);
    EXPECT_EQ(spawn->TeleportTo, "FromMap");
    EXPECT_EQ(player->last, Teleport::TELEPORT_CITY);
  }
  // FinishSwitch is not used here because the loop has already raised the fade completion once;
  // only the frames are left to run.
  for (int i = 0; i < 10 && manager.IsInLoadProcess(); ++i) engine.Step(0.02f);
  EXPECT_TRUE(Loaded("LOC_City"));
  EXPECT_EQ(manager.CurrentScene(), Teleport::TELEPORT_CITY);
}

TEST_F(SceneManagerTest, TheTemplateLinksAreReleasedBeforeTheNewSceneLoads) {
  NodeCacheLink link("Prefabs/Hud");
  link.Value();
  ASSERT_EQ(CacheLinkSync::SubscribersCount(), 1);
  std::vector<int> countAtLoad;
  // The count is sampled inside the loader's own event. The expected single 0 means that one scene
  // was loaded and that no link was registered by then.
  engine.GetSceneLoader().SceneLoaded.Subscribe(
      [&](engine::Scene* const&) { countAtLoad.push_back(CacheLinkSync::SubscribersCount()); });
  // A listener that uses a link as the teleport starts gets it released too.
  manager.OnTeleportStarted().Subscribe([&](const Teleport&) { link.Value(); });

  manager.LoadScene(Teleport::TELEPORT_BUSSTOP, "StartPoint");
  FinishSwitch();
  EXPECT_EQ(countAtLoad, std::vector<int>{0});
  link.Value();
  EXPECT_EQ(CacheLinkSync::SubscribersCount(), 1);
}

TEST_F(SceneManagerTest, TheAtticSceneFollowsTheAtticLevelWhenTheScreenIsCovered) {
  atticModel->level = 1;
  manager.LoadScene(Teleport::TELEPORT_ATTIC, "StartPoint");
  // The level moves from 1 to 3 between the request and the covered screen, so loading level 3
  // shows that the scene name is worked out late, not at the call.
  atticModel->level = 3;
  FinishSwitch();
  EXPECT_TRUE(Loaded("LOC_Attic_Level3"));
  EXPECT_EQ(log.Steps(), (Steps{"save", "fade Attic", "started TELEPORT_ATTIC", "save", "attic data",
                                "complete TELEPORT_ATTIC", "hide"}));
}

TEST_F(SceneManagerTest, TheLastLocationIsResumedAndOneWithoutASceneStartsInTheAttic) {
  struct Case {
    Teleport stored;
    const char* scene;
  } const cases[] = {
      {Teleport::TELEPORT_BUSSTOP, "LOC_BusStop"},
      {Teleport::EMPTY, "LOC_Attic_Level1"},
      {static_cast<Teleport>(42), "LOC_Attic_Level1"},
      {Teleport::TELEPORT_CITY, "LOC_City"},
  };
  for (const Case& c : cases) {
    player->last = c.stored;
    // Any leftover spawn point must be replaced, since resuming puts the player at StartPoint.
    spawn->TeleportTo = "Elsewhere";
    manager.LoadLastPlayerScene();
    FinishSwitch();
    EXPECT_TRUE(Loaded(c.scene)) << c.scene;
    EXPECT_EQ(spawn->TeleportTo, "StartPoint");
  }
}

TEST_F(SceneManagerTest, CompletionListenersSeeTheNewLocationAndMayStartTheNextSwitchBeforeTheFadeIn) {
  std::vector<std::string> seen;
  manager.OnTeleportComplete().Subscribe([&](const Teleport& tp) {
    seen.push_back(core::EnumToString(manager.CurrentScene()) + (manager.IsInLoadProcess() ? " busy" : " idle"));
    // This request is made from inside the completion event, so it only works if the manager has
    // already left its loading state before raising it.
    if (tp == Teleport::TELEPORT_BUSSTOP) manager.LoadScene(Teleport::TELEPORT_CITY, "StartPoint");
  });
  manager.LoadScene(Teleport::TELEPORT_BUSSTOP, "StartPoint");
  FinishSwitch();
  // One entry only: the second switch is waiting for its own fade, which nothing has finished yet.
  // The first FinishSwitch thus uses up its whole frame budget.
  EXPECT_EQ(seen, std::vector<std::string>{"TELEPORT_BUSSTOP idle"});
  EXPECT_TRUE(manager.IsInLoadProcess());
  // The final hide belongs to the first switch and comes after the second one's fade request,
  // because the listener runs before the manager lifts its own fade.
  EXPECT_EQ(log.Steps(), (Steps{"save", "fade Scene", "started TELEPORT_BUSSTOP", "save", "complete TELEPORT_BUSSTOP",
                                "save", "fade Scene", "hide"}));
  FinishSwitch();
  EXPECT_TRUE(Loaded("LOC_City"));
}

TEST_F(SceneManagerTest, ARequestWithoutALocationIsRefusedBeforeSavingOrFading) {
  engine::LogCapture capture;
  manager.LoadScene(Teleport::EMPTY, "StartPoint");
  manager.LoadScene(static_cast<Teleport>(42), "StartPoint");
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(manager.IsInLoadProcess());
  // One error for each refused call, the EMPTY one and the one with an unknown value.
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Error, "EMPTY"));
}

TEST_F(SceneManagerTest, AFriendAtticVisitOnlyLogs) {
  engine::LogCapture capture;
  manager.LoadFriendAttic(nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Friend attic visit not implemented"));
  EXPECT_TRUE(log.lines.empty());
}

// A location that cannot load: its file is missing (reported at a frame boundary) or it is not in the build
// (refused at the call).
class SceneManagerFailureTest : public SceneManagerTest, public ::testing::WithParamInterface<Teleport> {};

TEST_P(SceneManagerFailureTest, AFailedLoadRestoresThePreviousLocationAndLiftsTheFade) {
  // A successful switch first, so that there is a previous location to go back to; its log lines
  // are then dropped.
  manager.LoadScene(Teleport::TELEPORT_CITY, "StartPoint");
  FinishSwitch();
  log.lines.clear();

  engine::LogCapture capture;
  manager.LoadScene(GetParam(), "StartPoint");
  FinishSwitch();
  EXPECT_FALSE(manager.IsInLoadProcess());
  EXPECT_EQ(manager.CurrentScene(), Teleport::TELEPORT_CITY);
  EXPECT_EQ(player->last, Teleport::TELEPORT_CITY);
  EXPECT_TRUE(Loaded("LOC_City"));
  const std::string started = "started " + core::EnumToString(GetParam());
  // The completion names the city, not the requested location: listeners are told where the player
  // really is after the restore.
  EXPECT_EQ(log.Steps(), (Steps{"save", "fade Scene", started, "save", "complete TELEPORT_CITY", "hide"}));
  EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Error, "[SceneManager] The scene"));

  // The game goes on: the next switch is accepted.
  manager.LoadScene(Teleport::TELEPORT_BUSSTOP, "StartPoint");
  FinishSwitch();
  EXPECT_TRUE(Loaded("LOC_BusStop"));
}

TEST_P(SceneManagerFailureTest, AFailedFirstLoadFallsBackToTheBusStopOnce) {
  player->last = GetParam();
  manager.LoadLastPlayerScene();
  // This ends the failed switch and leaves the fallback to the bus stop waiting for its own fade,
  // hence the second FinishSwitch below. Nothing was loaded before, so the failed switch completes
  // with EMPTY.
  FinishSwitch();
  EXPECT_EQ(player->last, Teleport::TELEPORT_BUSSTOP);
  ASSERT_TRUE(manager.IsInLoadProcess());
  FinishSwitch();
  EXPECT_TRUE(Loaded("LOC_BusStop"));
  EXPECT_EQ(manager.CurrentScene(), Teleport::TELEPORT_BUSSTOP);
  const std::string started = "started " + core::EnumToString(GetParam());
  EXPECT_EQ(log.Steps(), (Steps{"save", "fade Scene", started, "save", "complete EMPTY", "hide", "save", "fade Scene",
                                "started TELEPORT_BUSSTOP", "save", "complete TELEPORT_BUSSTOP", "hide"}));
}

// The enum name becomes the test name suffix, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(MissingFileOrNotInBuild, SceneManagerFailureTest,
                         ::testing::Values(Teleport::TELEPORT_PARK, Teleport::TELEPORT_FOREST),
                         [](const ::testing::TestParamInfo<Teleport>& info) { return core::EnumToString(info.param); });

}  // namespace
}  // namespace app
