/*
 * Runs coroutines on a host behaviour and checks, frame by frame, when each kind of wait resumes
 * and what ends a routine early. The coroutines and the host's hooks write into one shared
 * journal, some lines stamped with the frame number, so a single comparison proves both order and
 * timing. Tests step the engine by hand with chosen frame lengths. Take also empties the journal,
 * so an expectation covers just the lines written since the previous Take. A Guard local in a
 * coroutine shows the moment its frame is destroyed.
 */
#include "engine/routines/routine_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/recorder.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// The constructor empties the journal of what the host wrote while it was being added, so
// R.OnStart, which comes with the first frame, is the first host line a test sees.
struct RoutineTest : EngineFixture, ::testing::Test {
  Node* node = world.CreateNode("Host");
  Recorder* host = node->AddComponent<Recorder>(journal, "R", false);
  RoutineTest() { journal.Take(); }

  std::string At(const std::string& what) const { return what + "@" + std::to_string(engine.GetTime().frameCount); }
  void Hook(FramePhase phase, const std::string& name) {
    // The hook outlives this call, so it holds its own copy of name. At runs inside the hook, so
    // the stamp is the frame being run, not the one of registration.
    engine.AddFrameHook(phase, name, [this, name] { journal.Add(At(name)); });
  }
};

// Writes a line when the routine's frame (and so its locals) is destroyed.
struct Guard {
  Journal& journal;
  std::string name;
  ~Guard() { journal.Add(name + " ended"); }
};

// The reference parameters stay references in the coroutine frame, so the fixture, ready and
// checks must outlive the routine.
Coroutine EveryWait(RoutineTest& t, bool& ready, int& checks) {
  t.journal.Add(t.At("start"));
  co_await NextFrame{};
  t.journal.Add(t.At("next frame"));
  co_await EndOfFrame{};
  t.journal.Add(t.At("end of frame"));
  co_await NextFixedStep{};
  t.journal.Add(t.At("fixed step"));
  co_await Seconds{0.1f};
  t.journal.Add(t.At("seconds"));
  co_await Until{[&] {
    ++checks;
    return ready;
  }};
  t.journal.Add(t.At("until"));
}

TEST_F(RoutineTest, EachWaitResumesInItsPhase) {
  Hook(FramePhase::FixedUpdate, "Fixed");
  Hook(FramePhase::Layout, "Layout");
  bool ready = false;
  int checks = 0;
  RoutineHandle routine;
  host->onUpdate = [&](Recorder& r) {
    // Frame 1's update comes after its fixed step and before its layout, which puts start@1
    // between Fixed@1 and Layout@1.
    if (engine.GetTime().frameCount == 1) routine = r.StartRoutine(EveryWait(*this, ready, checks));
  };
  // One fixed step of 0.02 s per frame.
  engine.RunFrames(3, 0.02f);
  // The end-of-frame wait resumes after frame 2's Layout hook, too late for that frame's fixed
  // step. The fixed-step wait is therefore met in frame 3, ahead of the FixedUpdate hook.
  EXPECT_EQ(journal.Take(), (Lines{"R.OnStart", "Fixed@1", "start@1", "Layout@1",                //
                                   "Fixed@2", "next frame@2", "Layout@2", "end of frame@2",     //
                                   "fixed step@3", "Fixed@3", "Layout@3"}));
  // The 0.1 s wait is due at 0.16 s, which is 8 frames of 0.02 s. The predicate is then asked in
  // frames 9 and 10, and a third time in frame 11, where it finds ready true.
  engine.RunFrames(7, 0.02f);
  Lines lines = journal.Take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "seconds@8"), 1) << "0.1 s after frame 3's 0.06 s";
  EXPECT_EQ(checks, 2) << "checked once a frame from the next frame on";
  ready = true;
  engine.Step(0.02f);
  EXPECT_EQ(journal.Take(), (Lines{"Fixed@11", "until@11", "Layout@11"}));
  EXPECT_EQ(checks, 3);
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 0u);
}

// The name is taken by value so that the coroutine frame owns a copy; a reference to the caller's
// temporary would dangle at the first resume. The guard is built before the first wait, so a
// routine ended at any wait still writes its ended line.
Coroutine Wait(Journal& journal, float seconds, std::string name) {
  Guard guard{journal, name};
  journal.Add(name + " started");
  co_await Seconds{seconds};
  journal.Add(name + " waited");
  co_await NextFrame{};
  journal.Add(name + " done");
}

TEST_F(RoutineTest, SecondsAreGameTimeAndAZeroWaitStillWaitsAFrame) {
  // At half speed a 0.1 s step adds 0.05 s of game time. The 1 s wait thus needs 20 steps: the
  // first 1 + 18 reach 0.95 s and the last one 1 s.
  engine.SetTimeScale(0.5f);
  host->StartRoutine(Wait(journal, 1.f, "scaled"));
  host->StartRoutine(Wait(journal, 0.f, "zero"));
  EXPECT_EQ(journal.Take(), (Lines{"scaled started", "zero started"})) << "each runs at once up to its first wait";
  engine.Step(0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"R.OnStart", "zero waited"}));
  engine.RunFrames(18, 0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"zero done", "zero ended"}));
  engine.Step(0.1f);
  EXPECT_EQ(journal.Take(), Lines{"scaled waited"}) << "2 s of real time at half speed";
}

TEST_F(RoutineTest, StopOneOrAll) {
  RoutineHandle first = host->StartRoutine(Wait(journal, 1.f, "first"));
  RoutineHandle second = host->StartRoutine(Wait(journal, 1.f, "second"));
  RoutineHandle third = host->StartRoutine(Wait(journal, 1.f, "third"));
  journal.Take();
  first.Stop();
  EXPECT_EQ(journal.Take(), Lines{"first ended"}) << "its locals go at once";
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(second.IsRunning());
  // Stopping an ended routine again does nothing; a second "first ended" would show up in the next
  // Take.
  first.Stop();
  host->StopAllRoutines();
  EXPECT_EQ(journal.Take(), (Lines{"second ended", "third ended"}));
  // These 3 s go well past the 1 s waits, so a stopped routine that was still scheduled would
  // write its waited line here.
  engine.RunFrames(30, 0.1f);
  EXPECT_EQ(journal.Take(), Lines{"R.OnStart"});
  RoutineHandle none;
  none.Stop();
  EXPECT_FALSE(none.IsRunning());
}

// The stop comes from inside the running body, whose frame cannot be destroyed while it executes.
// The body goes on to its next co_await and is destroyed there, in the same frame.
Coroutine StopsItself(Journal& journal, Behaviour& host) {
  Guard guard{journal, "self"};
  co_await NextFrame{};
  host.StopAllRoutines();
  journal.Add("after stop");
  co_await NextFrame{};
  journal.Add("never");
}

Coroutine DestroysItsHost(Journal& journal, Behaviour& host) {
  Guard guard{journal, "destroyer"};
  co_await NextFrame{};
  // The host's disable and destroy hooks run inside this call, before the next line is written.
  // From here on host refers to a dead object; the journal belongs to the fixture and stays valid.
  DestroyImmediate(&host.GetNode());
  journal.Add("after destroy");
  co_await NextFrame{};
  journal.Add("never");
}

TEST_F(RoutineTest, ARoutineThatStopsItselfRunsToItsNextWait) {
  host->StartRoutine(StopsItself(journal, *host));
  engine.Step(0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"R.OnStart", "after stop", "self ended"}));

  host->StartRoutine(DestroysItsHost(journal, *host));
  engine.RunFrames(3, 0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"R.OnDisable", "R.OnDestroy", "after destroy", "destroyer ended"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirHost) {
  struct Case {
    std::string name;
    std::function<void(RoutineTest&)> act;
  };
  for (const Case& c : {Case{"disabled", [](RoutineTest& t) { t.host->SetEnabled(false); }},
                        Case{"deactivated", [](RoutineTest& t) { t.node->SetActive(false); }},
                        Case{"parent deactivated",
                             [](RoutineTest& t) {
                               Node* parent = t.world.CreateNode("Parent");
                               t.node->SetParent(parent);
                               parent->SetActive(false);
                             }},
                        Case{"destroyed", [](RoutineTest& t) { Destroy(t.node); }},
                        Case{"component destroyed", [](RoutineTest& t) { DestroyImmediate(t.host); }}}) {
    SCOPED_TRACE(c.name);
    // Each case needs a host of its own, since some cases destroy it. The fixture's members are
    // pointed at the new one because the act functions reach it through them.
    node = world.CreateNode("Host");
    host = node->AddComponent<Recorder>(journal, "R", false);
    // After a destroying case the raw pointers dangle. The Refs give null then, which skips the
    // attempts to enable and activate the host again.
    const Ref<Node> nodeRef = Ref<Node>::FromThis(node);
    const Ref<Recorder> hostRef = Ref<Recorder>::FromThis(host);
    RoutineHandle routine = host->StartRoutine(Wait(journal, 0.5f, "w"));
    engine.Step(0.1f);
    journal.Take();
    c.act(*this);
    engine.Step(0.1f);
    Lines lines = journal.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "w ended"), lines.end());
    EXPECT_FALSE(routine.IsRunning());
    // Enabled and active again: a stopped routine stays stopped.
    if (Recorder* h = hostRef.Get()) h->SetEnabled(true);
    if (Node* n = nodeRef.Get()) n->SetActive(true);
    // One second outlasts the 0.5 s wait. The name followed by a space matches every line Wait can
    // write, including a second "w ended".
    engine.RunFrames(10, 0.1f);
    for (const std::string& line : journal.Take()) EXPECT_EQ(line.find("w "), std::string::npos) << line;
  }
}

TEST_F(RoutineTest, ADestroyedHostResumesNothingInItsLastFrame) {
  // A zero wait would be due in the very next frame, so a missing "w waited" proves that the
  // destroyed host's routine was not resumed.
  host->StartRoutine(Wait(journal, 0.f, "w"));
  journal.Take();
  Destroy(node);
  engine.Step(0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"w ended", "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(RoutineTest, OnlyAnActiveEnabledHostStartsRoutines) {
  LogCapture log;
  host->SetEnabled(false);
  EXPECT_FALSE(host->StartRoutine(Wait(journal, 0.f, "disabled")).IsRunning());
  host->SetEnabled(true);
  node->SetActive(false);
  EXPECT_FALSE(host->StartRoutine(Wait(journal, 0.f, "inactive")).IsRunning());
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Can't start a routine on a behaviour that is inactive"));
  Lines lines = journal.Take();
  // A refused coroutine does not run even up to its first wait.
  for (const std::string& line : lines) EXPECT_EQ(line.find("started"), std::string::npos) << line;

  // From its creation on an active node, before its first enable.
  world.CreateNode("Other")->AddComponent<Recorder>(journal, "C", false);
  Node* late = world.CreateNode("Late");
  // On an active node the create hook runs inside AddComponent, too early to assign onCreate. An
  // inactive node holds it back until SetActive(true).
  late->SetActive(false);
  Recorder* early = late->AddComponent<Recorder>(journal, "E", false);
  early->onCreate = [&](Recorder& r) { r.StartRoutine(Wait(journal, 0.f, "created")); };
  late->SetActive(true);
  EXPECT_EQ(journal.Take(), (Lines{"C.OnCreate", "C.OnEnable", "E.OnCreate", "created started", "E.OnEnable"}));
}

Coroutine Throws(Journal& journal) {
  Guard guard{journal, "thrower"};
  co_await NextFrame{};
  throw std::runtime_error("broken routine");
}

TEST_F(RoutineTest, ExceptionsEndTheRoutineWithALogLine) {
  LogCapture log;
  host->StartRoutine(Throws(journal));
  RoutineHandle other = host->StartRoutine(Wait(journal, 10.f, "other"));
  // The lambda takes the journal as a parameter instead of capturing it: the closure is a
  // temporary that is gone after this statement, while parameters are copied into the coroutine
  // frame.
  RoutineHandle failing = host->StartRoutine([](Journal& j) -> Coroutine {
    Guard guard{j, "predicate"};
    co_await Until{[]() -> bool { throw std::runtime_error("bad predicate"); }};
  }(journal));
  journal.Take();
  engine.RunFrames(2, 0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"R.OnStart", "thrower ended", "predicate ended"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[engine::testing::Recorder] Exception in a routine: broken routine"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[engine::testing::Recorder] Exception in a routine: bad predicate"));
  // Only 0.2 s of its 10 s have passed; the failures of its two neighbours on the same host must
  // not end it.
  EXPECT_TRUE(other.IsRunning());
  EXPECT_FALSE(failing.IsRunning());
}

}  // namespace
}  // namespace engine::testing
