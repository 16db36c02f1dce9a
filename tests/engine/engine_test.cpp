/*
 * Exercises the engine's frame loop: how a frame's delta becomes game time and fixed steps, in
 * which order phases run, and how quitting, signals, hooks and modules behave. Most tests step the
 * fixture's engine by hand and read its time or the journal. Where leftover time or teardown
 * matters, a test builds a local engine, which becomes the current one until its scope ends. No
 * real waiting is involved, because the engines run on a manual clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "engine/log.h"
#include "engine/transform.h"
#include "recorder.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

struct EngineTest : EngineFixture, ::testing::Test {};

TEST_F(EngineTest, FixedStepsAccumulateGameTime) {
  struct Case {
    std::vector<float> deltas;
    float timeScale;
    int fixedSteps;
  };
  // Time left over carries into the next frame: two frames of 0.05 s give 2 steps, then 3 from the
  // remaining 0.01 s plus 0.05 s. The scale applies first, so 0.04 s at half speed is one step per
  // frame. Sixty frames of a sixtieth must give all 50 steps despite float rounding.
  for (const Case& c : {Case{{0.02f}, 1.f, 1}, Case{{0.01f, 0.01f}, 1.f, 1}, Case{{0.05f, 0.05f}, 1.f, 5},
                        Case{{0.019f}, 1.f, 0}, Case{{0.04f, 0.04f}, 0.5f, 2}, Case{{1.f}, 0.f, 0},
                        Case{std::vector<float>(60, 1.f / 60.f), 1.f, 50}}) {
    // A fresh engine for each case, so that no time left over from the previous one adds a step.
    Engine local(std::make_unique<ManualClock>());
    int steps = 0;
    local.AddFrameHook(FramePhase::FixedUpdate, "Counter", [&] {
      ++steps;
      EXPECT_TRUE(local.GetTime().inFixedTimeStep);
      // During a fixed step deltaTime reads as the step length, not as the length of the frame
      // around it.
      EXPECT_EQ(local.GetTime().deltaTime, 0.02f);
    });
    local.SetTimeScale(c.timeScale);
    for (float dt : c.deltas) local.Step(dt);
    EXPECT_EQ(steps, c.fixedSteps) << c.deltas.size() << " frames, scale " << c.timeScale;
    EXPECT_FALSE(local.GetTime().inFixedTimeStep);
  }
}

TEST_F(EngineTest, AStalledFrameAdvancesGameTimeByTheCapOnly) {
  struct Case {
    float delta;
    float timeScale;
    float maximum;  // 0: the default
    int fixedSteps;
    float gameDelta;
  };
  // One frame each on a fresh engine; the default cap is a third of a second, 16 whole steps of 0.02 s.
  for (const Case& c : {Case{1000.f, 1.f, 0.f, 16, 1.f / 3.f}, Case{1e30f, 1.f, 0.f, 16, 1.f / 3.f},
                        Case{0.3f, 1.f, 0.f, 15, 0.3f}, Case{1.f, 0.25f, 0.f, 12, 0.25f},
                        Case{10.f, 1.f, 0.1f, 5, 0.1f}, Case{10.f, 0.f, 0.f, 0, 0.f}}) {
    // The cap cuts the delta after scaling: 1 s at scale 0.25 is 0.25 s, below the cap, and gives
    // 12 whole steps. Cutting before scaling would leave only a twelfth of a second. A frame of 10
    // s with the maximum set to 0.1 s gives 5 steps.
    Engine local(std::make_unique<ManualClock>());
    int steps = 0;
    local.AddFrameHook(FramePhase::FixedUpdate, "Counter", [&] { ++steps; });
    local.SetTimeScale(c.timeScale);
    if (c.maximum > 0.f) local.SetMaximumDeltaTime(c.maximum);
    local.Step(c.delta);
    EXPECT_EQ(steps, c.fixedSteps) << c.delta << " s, scale " << c.timeScale;
    EXPECT_FLOAT_EQ(local.GetTime().deltaTime, c.gameDelta);
    EXPECT_FLOAT_EQ(local.GetTime().time, c.gameDelta);
    EXPECT_EQ(local.GetTime().unscaledDeltaTime, c.delta) << "real time is never cut";
  }
}

TEST_F(EngineTest, ABehavioursFixedUpdateRunsAtMostTheCappedCountPerFrame) {
  int fixedUpdates = 0;
  Add(world.CreateNode("Node"), "R")->onFixedUpdate = [&](Recorder&) { ++fixedUpdates; };
  // An empty frame first, so the behaviour has started before any fixed updates are counted.
  engine.Step(0.f);
  const Time& t = engine.GetTime();
  // Rounded up because of the remainder. A third of a second holds 16 steps of 0.02 s and leaves
  // about 0.013 s, so the next capped frame can reach 17.
  const int cap = static_cast<int>(std::ceil(t.maximumDeltaTime / t.fixedDeltaTime));
  for (int frame = 0; frame < 5; ++frame) {
    fixedUpdates = 0;
    engine.Step(1000.f);
    EXPECT_GT(fixedUpdates, 0);
    EXPECT_LE(fixedUpdates, cap) << "frame " << frame;
  }
  LogCapture log;
  engine.SetMaximumDeltaTime(0.f);
  // NaN compares false with everything, so a plain "not above zero" test has to be written to
  // catch it. Both bad values leave the old maximum in place.
  engine.SetMaximumDeltaTime(std::nanf(""));
  EXPECT_EQ(t.maximumDeltaTime, 1.f / 3.f);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(EngineTest, TimeScaleAppliesToGameTimeOnly) {
  engine.RunFrames(2, 0.1f);
  engine.SetTimeScale(0.5f);
  engine.RunFrames(2, 0.1f);
  // This refers to the engine's live time, so the checks further down see the values after later
  // calls.
  const Time& t = engine.GetTime();
  EXPECT_EQ(t.frameCount, 4);
  EXPECT_FLOAT_EQ(t.unscaledTime, 0.4f);
  // Two frames of 0.1 s at full speed and two at half speed: 0.2 + 0.1 = 0.3 s of game time,
  // against 0.4 s of real time.
  EXPECT_FLOAT_EQ(t.time, 0.3f);
  EXPECT_FLOAT_EQ(t.deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 0.1f);
  EXPECT_FLOAT_EQ(t.timeScale, 0.5f);

  LogCapture log;
  engine.SetTimeScale(-1.f);
  engine.SetFixedDeltaTime(0.f);
  engine.Step(-5.f);
  EXPECT_EQ(t.timeScale, 0.5f);
  EXPECT_EQ(t.fixedDeltaTime, 0.02f);
  EXPECT_EQ(t.unscaledDeltaTime, 0.f) << "a negative delta counts as zero";
  // The two errors come from the refused time scale and fixed step; the negative frame delta is
  // cut to zero without one.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(EngineTest, PhasesRunInTheirFixedOrder) {
  Node* node = world.CreateNode("Node");
  Recorder* r = Add(node, "R");
  journal.Take();
  r->InvokeAfter([&] { journal.Add("R.Invoke"); }, 0.f);
  // The hooks are added in the reverse of the order in which the phases run, so the expected order
  // cannot come from registration.
  for (FramePhase phase : {FramePhase::Destroy, FramePhase::EndOfFrame, FramePhase::Layout, FramePhase::LateUpdate,
                           FramePhase::Animation, FramePhase::DelayedCalls, FramePhase::Update,
                           FramePhase::FixedUpdate, FramePhase::Start, FramePhase::Input}) {
    engine.AddFrameHook(phase, ToString(phase), [this, phase] { journal.Add(std::string("hook.") + ToString(phase)); });
  }
  engine.GetMainThreadQueue().Post([&] { journal.Add("posted"); });
  engine.GetApplication().NotifyFocus(true);
  // Exactly one fixed step long, so the FixedUpdate lines appear once.
  engine.Step(0.02f);
  // Within a phase the engine's own work comes before the hooks, for example R.Update before
  // hook.Update. In the input phase posted work also runs before the focus notice.
  EXPECT_EQ(journal.Take(),
            (Lines{"posted", "R.OnApplicationFocus(true)", "hook.Input", "R.OnStart", "hook.Start", "R.FixedUpdate",
                   "hook.FixedUpdate", "R.Update", "hook.Update", "R.Invoke", "hook.DelayedCalls", "hook.Animation",
                   "R.LateUpdate", "hook.LateUpdate", "hook.Layout", "hook.EndOfFrame", "hook.Destroy"}));
}

TEST_F(EngineTest, QueuedInputAndWorkerPostsArriveInTheNextFramesInputPhase) {
  Input& input = engine.GetInput();
  std::vector<std::string> seen;
  Add(world.CreateNode("Node"), "R")->onUpdate = [&](Recorder&) {
    if (input.GetKeyDown(kBackKey)) seen.push_back("back down");
    if (input.GetKeyUp(kBackKey)) seen.push_back("back up");
  };
  std::thread worker([&] { engine.GetMainThreadQueue().Post([&] { seen.push_back("posted"); }); });
  // Joining guarantees that the post is queued before the first frame, and nothing else touches
  // `seen` from another thread. The posted function itself runs later, during a frame.
  worker.join();
  input.QueueKey(kBackKey, true);
  input.QueueKey(kBackKey, false);
  EXPECT_TRUE(seen.empty());
  engine.RunFrames(3, 0.01f);
  // Each key edge is reported once over three frames. The handler checks down before up, so the
  // order holds whether both edges arrive in one frame or in two.
  EXPECT_EQ(seen, (Lines{"posted", "back down", "back up"}));
}

TEST_F(EngineTest, FrameHooksCanBeRemovedAndAThrowingHookIsLoggedByName) {
  LogCapture log;
  int runs = 0;
  // Declared before the first hook, which captures it by reference; the real id is assigned before
  // any frame runs.
  Engine::HookId second = 0;
  engine.AddFrameHook(FramePhase::Animation, "Tweens", [&] {
    ++runs;
    engine.RemoveFrameHook(second);
  });
  second = engine.AddFrameHook(FramePhase::Animation, "Removed", [&] { ADD_FAILURE() << "removed before its turn"; });
  engine.AddFrameHook(FramePhase::Animation, "Sound", [] { throw std::runtime_error("no device"); });
  engine.RunFrames(2, 0.01f);
  // The first hook removes the second before its turn in the same pass, and in the next frame
  // tries again in vain without harm. The throwing hook stays registered and does not stop the
  // frames, hence two identical errors.
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(engine.RemoveFrameHook(second));
  EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{"[Sound] Exception in the Animation phase: no device",
                                                  "[Sound] Exception in the Animation phase: no device"}));
}

TEST_F(EngineTest, RunPacesFramesAtTheTargetRateUntilQuit) {
  auto* clock = static_cast<ManualClock*>(&engine.GetClock());
  Application& app = engine.GetApplication();
  EXPECT_EQ(engine.Run(3), 3);
  // Three frames have two waits between them, each a thirtieth of a second.
  EXPECT_DOUBLE_EQ(clock->Now(), 2.0 / 30) << "the platform default rate, no wait after the last frame";
  EXPECT_FLOAT_EQ(engine.GetTime().unscaledDeltaTime, 1.f / 30);

  app.SetTargetFrameRate(10);
  Node* node = world.CreateNode("Node");
  node->AddComponent<Recorder>(journal, "R", false)->onUpdate = [&](Recorder&) {
    // The frame count goes on from the earlier Run(3), so this loop runs frames 4, 5 and 6. Quit
    // is called in frame 5 and its notice is delivered in frame 6, which makes three frames.
    if (engine.GetTime().frameCount == 5) app.Quit();
  };
  journal.Take();
  EXPECT_EQ(engine.Run(), 3) << "the quit notice arrives at the next frame's input phase";
  EXPECT_TRUE(app.HasQuit());
  EXPECT_FLOAT_EQ(engine.GetTime().unscaledDeltaTime, 0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"R.OnStart", "R.OnApplicationQuit"}));

  app.SetTargetFrameRate(0);
  EXPECT_DOUBLE_EQ(app.FrameInterval(), 1.0 / Application::kDefaultFrameRate);
}

TEST_F(EngineTest, TerminationSignalBecomesAQuitNotice) {
  Application::InstallSignalHandlers();
  std::raise(SIGTERM);
  Add(world.CreateNode("Node"), "R");
  journal.Take();
  // The raised signal does not end the process; the next frame turns it into the quit notice,
  // which is the first line in the journal.
  engine.Step(0.01f);
  EXPECT_TRUE(engine.GetApplication().HasQuit());
  EXPECT_EQ(journal.lines.front(), "R.OnApplicationQuit");
  // Puts back the default action, so a SIGTERM during a later test ends the process again.
  std::signal(SIGTERM, SIG_DFL);
}

TEST(EngineSignalTest, ASecondSignalEndsTheProcessAtOnce) {
  for (int second : {SIGTERM, SIGINT}) {
    // The block runs in a child process, so the test program survives. The first signal is SIGINT
    // in both rounds, which shows that the second one kills even if it is of the other kind.
    // Reaching _Exit(0) would mean the child survived, and the check fails.
    EXPECT_EXIT(
        {
          Application::InstallSignalHandlers();
          std::raise(SIGINT);
          std::raise(second);
          std::_Exit(0);
        },
        ::testing::KilledBySignal(second), "")
        << "SIGINT, then " << second;
  }
}

TEST_F(EngineTest, TheNewestEngineIsCurrentUntilItGoes) {
  EXPECT_EQ(&Engine::Current(), &engine);
  {
    Engine inner(std::make_unique<ManualClock>());
    EXPECT_EQ(&Engine::Current(), &inner);
    EXPECT_EQ(&World::Current(), &inner.GetWorld());
  }
  // Destroying the inner engine makes the outer one current again.
  EXPECT_EQ(&Engine::Current(), &engine);
}

TEST_F(EngineTest, WholeFeatureRunOfNinetyFrames) {
  // A spinner turns at 90 degrees per game second, a spawner adds one child per 0.5 s and removes the oldest
  // once there are three.
  struct Spinner : Behaviour {
    void Update() override {
      const Time& t = GetEngine().GetTime();
      // The angle is computed from the total time instead of being added up per frame, so rounding
      // does not build up: 90 * 3 = 270 degrees.
      GetTransform().SetLocalEulerAngles({0.f, std::fmod(90.f * t.time, 360.f), 0.f});
    }
  };
  struct Spawner : Behaviour {
    int spawned = 0;
    std::vector<Ref<Node>> children;
    void OnStart() override { Schedule(); }
    // Schedules one spawn, which schedules the next when it runs. At 30 frames per second the
    // spawns fall around frames 16, 31, 46, 61 and 76, and the sixth would come just after the 90
    // frames.
    void Schedule() {
      InvokeAfter(
          [this] {
            Node* child = GetWorld().CreateNode("Child" + std::to_string(spawned++), &GetNode());
            children.push_back(Ref<Node>::FromThis(child));
            // The new child is already in the list, so the oldest goes once there are four. With
            // five spawned, Child0 and Child1 are gone and Child2 is first.
            if (children.size() > 3) {
              Destroy(children.front());
              children.erase(children.begin());
            }
            Schedule();
          },
          0.5f);
    }
  };
  Node* node = world.CreateNode("Turntable");
  node->AddComponent<Spinner>();
  auto* spawner = node->AddComponent<Spawner>();
  engine.RunFrames(90, 1.f / 30);
  EXPECT_NEAR(engine.GetTime().time, 3.f, 1e-4f);
  EXPECT_NEAR(node->GetTransform().GetLocalEulerAngles().y, 270.f, 0.5f);
  EXPECT_EQ(spawner->spawned, 5) << "each 0.5 s after the previous one, the first 0.5 s after the first frame";
  EXPECT_EQ(node->GetChildCount(), 3);
  EXPECT_EQ(node->GetChild(0)->GetName(), "Child2");
}

// A module that counts its instances and notes when it goes.
struct FrameCountingModule {
  explicit FrameCountingModule(Engine& e) : engine(e) { ++alive; }
  ~FrameCountingModule() {
    --alive;
    log->push_back(name);
  }
  Engine& engine;
  static inline int alive = 0;
  // Must be set before the engine goes, since the destructor writes through it unchecked, and the
  // list it points to must outlive the engine.
  Lines* log = nullptr;
  // A member rather than a virtual function, because the base destructor reads it, when the
  // derived part is already gone.
  std::string name = "Counting";
};
struct OtherModule : FrameCountingModule {
  // Deriving still makes a separate module: the engine holds one of each type, so two are alive in
  // the test.
  explicit OtherModule(Engine& e) : FrameCountingModule(e) { name = "Other"; }
};

// Reaches its module from its destroy hook, as interface components do.
struct ModuleUser : Behaviour {
  Lines* log = nullptr;
  void OnDestroy() override {
    if (GetEngine().FindModule<FrameCountingModule>()) log->push_back("module still there");
  }
};

TEST_F(EngineTest, ModulesAreMadeOnceAndOutliveTheWorld) {
  Lines log;
  {
    Engine local(std::make_unique<ManualClock>());
    // FindModule only looks and returns null, while GetModule creates the module on first use and
    // returns the same one afterwards.
    EXPECT_EQ(local.FindModule<FrameCountingModule>(), nullptr);
    FrameCountingModule& first = local.GetModule<FrameCountingModule>();
    first.log = &log;
    EXPECT_EQ(&local.GetModule<FrameCountingModule>(), &first);
    EXPECT_EQ(&first.engine, &local);
    local.GetModule<OtherModule>().log = &log;
    EXPECT_EQ(FrameCountingModule::alive, 2);
    local.GetWorld().CreateNode("User")->AddComponent<ModuleUser>()->log = &log;
  }
  EXPECT_EQ(FrameCountingModule::alive, 0);
  EXPECT_EQ(log, (Lines{"module still there", "Other", "Counting"})) << "after the world, newest first";
}

// A destroy hook that needs the current world while the engine goes, as a pool that makes its holder does.
struct WorldUser : Behaviour {
  Lines* log = nullptr;
  // Adds a node while the world is being torn down, so the world must still be reachable as the
  // current one and accept new nodes at that point.
  void OnDestroy() override {
    World::Current().CreateNode("Made at teardown");
    log->push_back("world reached");
  }
};

TEST_F(EngineTest, DestroyHooksReachTheCurrentWorldDuringTeardown) {
  Lines log;
  {
    Engine local(std::make_unique<ManualClock>());
    local.GetWorld().CreateNode("User")->AddComponent<WorldUser>()->log = &log;
  }
  EXPECT_EQ(log, Lines{"world reached"});
}

TEST_F(EngineTest, TheScreenSizeRefusesNonPositiveSizes) {
  Screen& screen = engine.GetScreen();
  EXPECT_EQ(screen.GetWidth(), Screen::kDefaultWidth);
  screen.SetSize(1024, 768);
  LogCapture log;
  screen.SetSize(0, 768);
  screen.SetSize(1024, -1);
  // A size is refused as a whole: one bad dimension leaves both at their earlier values.
  EXPECT_EQ(screen.GetWidth(), 1024);
  EXPECT_EQ(screen.GetHeight(), 768);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace engine::testing
