/*
 * Checks how scenes from a build list are loaded, replaced and restarted, using small scene files
 * written to a temporary folder. A load request is only queued; the scene changes at a frame
 * boundary, so tests ask, call Step and then look at the world. Probes in the scene files write
 * their hooks to the journal, which shows the order of teardown and creation, while the fixture's
 * loaded list records each SceneLoaded event. Failing loads must report an error and leave the
 * current scenes alone.
 */
#include "engine/scene_loader.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/world.h"
#include "scene_test_types.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// A scene with one root holding a probe labelled `label`, and a child with another.
std::string SceneWith(const std::string& label) {
  // The label is pasted into the JSON unescaped, so it must hold no quotes or backslashes. With
  // "first", the probes write as first and first.child.
  return R"({"roots": [{"name": ")" + label + R"(", "components": [{"type": "Probe", "fields": {"label": ")" + label +
         R"("}}], "children": [{"name": "Child", "components": [{"type": "Probe", "fields": {"label": ")" + label +
         R"(.child"}}]}]}]})";
}

// The files must be written before LoadBuildList reads the list. Broken is listed like the others,
// but its component type is not registered, so it can be asked for and then fails to load.
struct SceneLoaderTest : SceneFixture, ::testing::Test {
  SceneLoaderTest() {
    // The few 0.01 s frames of a test add up to far less than one such fixed step.
    engine.SetFixedDeltaTime(1000.f);
    Put("Scenes/BuildList.json", R"({"scenes": ["Scenes/First", "Scenes/Levels/Second", "Scenes/Broken"]})");
    Put("Scenes/First.scene", SceneWith("first"));
    Put("Scenes/Levels/Second.scene", SceneWith("second"));
    Put("Scenes/Broken.scene", R"({"roots": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    EXPECT_TRUE(loader.LoadBuildList());
    loader.SceneLoaded += [this](Scene* scene) { loaded.push_back(scene->GetName()); };
  }

  // Frame hooks of the probes only (no per-frame calls are recorded by Probe).
  void Step() { engine.Step(0.01f); }

  SceneLoader& loader = engine.GetSceneLoader();
  Lines loaded;
};

TEST_F(SceneLoaderTest, TheBuildListNamesScenesByTheirLastPathSegmentInOrder) {
  const BuildList& list = loader.GetBuildList();
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(*list.At(1), (BuildList::Entry{"Second", "Scenes/Levels/Second"}));
  EXPECT_EQ(list.IndexOf("First"), 0);
  EXPECT_EQ(list.IndexOf("Broken"), 2);
  // Lookup takes the bare name only, so a partial path finds nothing even though the entry's path
  // ends with it.
  EXPECT_EQ(list.IndexOf("Levels/Second"), -1);
  EXPECT_EQ(list.At(3), nullptr);
  EXPECT_EQ(list.At(-1), nullptr);

  // Both paths shorten to the name A, which would make a lookup by name ambiguous, so the list is
  // refused.
  EXPECT_FALSE(BuildList::FromPaths({"Scenes/A", "Other/A"}));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "the scene 'A' is listed twice"));
  // One entry of the wrong type refuses the whole list; it is not skipped to keep the rest.
  Put("Scenes/Bad.json", R"({"scenes": ["A", 3]})");
  EXPECT_FALSE(BuildList::Load("Scenes/Bad"));
  EXPECT_FALSE(loader.LoadBuildList("Scenes/None"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SceneLoader] No build list 'Scenes/None'"));
  EXPECT_EQ(loader.GetBuildList().Count(), 3) << "a refused list leaves the current one";
}

TEST_F(SceneLoaderTest, ASynchronousLoadTakesEffectAtTheNextFrameBoundary) {
  ASSERT_TRUE(loader.LoadScene("First"));
  EXPECT_EQ(world.GetSceneCount(), 0) << "nothing happens inside the call";
  EXPECT_TRUE(journal.lines.empty());
  Step();
  ASSERT_NE(world.GetActiveScene(), nullptr);
  EXPECT_EQ(world.GetActiveScene()->GetName(), "First");
  EXPECT_EQ(world.GetActiveScene()->GetBuildIndex(), 0);
  EXPECT_EQ(journal.Take(), (Lines{"first.OnCreate", "first.OnEnable", "first.child.OnCreate",
                                   "first.child.OnEnable", "first.OnStart", "first.child.OnStart"}))
      << "created at the boundary, started in the same frame";
  EXPECT_EQ(loaded, (Lines{"First"}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[SceneLoader] Loaded scene 'First' (build index 0)"));

  // A request from inside a frame waits for the boundary after it.
  Ref<Probe> probe(std::static_pointer_cast<Probe>(world.FindComponentOfType<Probe>()->shared_from_this()));
  bool asked = false;
  Node* driver = world.CreateNode("Driver");
  auto* recorder = driver->AddComponent<Recorder>(journal, "driver", false);
  recorder->onUpdate = [&](Recorder&) {
    // Asks until one request is accepted, so later updates do not queue another load.
    if (!asked) asked = loader.LoadScene(1);
  };
  journal.Take();
  // This step's boundary has already passed when the update asks, so the switch to build index 1,
  // Second, comes with the following step.
  Step();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(probe.IsAlive()) << "the old scene is still there after the requesting frame";
  Step();
  EXPECT_FALSE(probe.IsAlive());
  EXPECT_EQ(world.GetActiveScene()->GetName(), "Second");
  EXPECT_EQ(loaded, (Lines{"First", "Second"}));
}

TEST_F(SceneLoaderTest, SingleModeUnloadsTheOldScenesWithEveryDestroyHookAndKeepsKeptNodes) {
  loader.LoadScene("First");
  Step();
  Node* kept = world.CreateNode("Services");
  // The label is set after AddComponent has run the create and enable hooks, so those two are
  // written under the node's name, Services, and later ones under kept.
  kept->AddComponent<Probe>()->label = "kept";
  world.KeepAcrossSceneLoads(*kept);
  Scene* extra = world.CreateScene("Extra");
  // New nodes go to the active scene, so Loose lands in Extra and the load has two scenes to
  // unload.
  world.SetActiveScene(extra);
  world.CreateNode("Loose")->AddComponent<Probe>()->label = "loose";
  // Lets the new probes start now; otherwise their OnStart lines would mix with those of the load
  // below.
  Step();
  journal.Take();

  loader.LoadScene("Second");
  Step();
  // The old scenes go one after the other, each with all its disable hooks before its destroy
  // hooks, and only then is the new one created. No kept line may appear.
  EXPECT_EQ(journal.Take(),
            (Lines{"first.OnDisable", "first.child.OnDisable", "first.OnDestroy", "first.child.OnDestroy",
                   "loose.OnDisable", "loose.OnDestroy", "second.OnCreate", "second.OnEnable",
                   "second.child.OnCreate", "second.child.OnEnable", "second.OnStart", "second.child.OnStart"}));
  ASSERT_EQ(world.GetSceneCount(), 1);
  EXPECT_EQ(world.GetSceneAt(0)->GetName(), "Second");
  EXPECT_EQ(world.GetActiveScene(), world.GetSceneAt(0));
  EXPECT_TRUE(kept->IsAlive());
  EXPECT_EQ(kept->GetScene(), &world.GetKeptScene());
  EXPECT_EQ(world.GetRootNodes().front(), kept) << "kept roots list first";
}

TEST_F(SceneLoaderTest, AnAsynchronousLoadReportsProgressOverFramesThenCompletes) {
  auto op = loader.LoadSceneAsync("Second");
  ASSERT_TRUE(op);
  int completed = 0;
  op->Completed += [&] {
    ++completed;
    // The fixture's SceneLoaded handler fills this list, so finding the name here proves the order
    // of the two events.
    EXPECT_EQ(loaded, (Lines{"Second"})) << "SceneLoaded comes first";
  };
  EXPECT_EQ(op->GetProgress(), 0.f);
  std::vector<float> progress;
  // The checks before each step show that the scene does not appear until the fourth frame, when
  // progress jumps from 0.9 to 1.
  for (int frame = 0; frame < 4; ++frame) {
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(world.GetSceneCount(), 0);
    Step();
    progress.push_back(op->GetProgress());
  }
  EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 1.f}));
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Succeeded());
  EXPECT_EQ(op->GetScene(), world.GetActiveScene());
  EXPECT_EQ(op->GetBuildIndex(), 1);
  EXPECT_EQ(completed, 1);
  // A further frame must not raise Completed again.
  Step();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(loader.IsLoading());
}

TEST_F(SceneLoaderTest, UnknownScenesAreReportedErrors) {
  EXPECT_FALSE(loader.LoadScene("Nowhere"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SceneLoader] The scene 'Nowhere' is not in the build list"));
  // With three entries the valid indices are 0 to 2, so 3 is the first one past the end.
  EXPECT_FALSE(loader.LoadScene(3));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SceneLoader] No scene at build index 3 (the build list has 3)"));
  EXPECT_EQ(loader.LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_EQ(loader.LoadSceneAsync(-1), nullptr);
  EXPECT_FALSE(loader.IsLoading());
}

TEST_F(SceneLoaderTest, ASceneThatCannotBeReadLeavesTheLoadedScenes) {
  Lines failed;
  loader.SceneLoadFailed += [&](const SceneLoadOperation& op) {
    EXPECT_FALSE(op.IsDone()) << "reported before the operation completes";
    failed.push_back(op.GetSceneName());
  };
  loader.LoadScene("First");
  Step();
  journal.Take();
  // First is already loaded; changing its file now shows that another load reads the file afresh.
  Put("Scenes/First.scene", "{ not json");
  for (const char* name : {"Broken", "First"}) {
    log.Clear();
    auto op = loader.LoadSceneAsync(name);
    // The limit of four frames matches a successful load and keeps a load that never ends from
    // hanging the test.
    for (int frame = 0; frame < 4 && !op->IsDone(); ++frame) Step();
    EXPECT_TRUE(op->IsDone()) << name << ": a failed load still ends, so nobody waits on it";
    EXPECT_FALSE(op->Succeeded());
    EXPECT_EQ(op->GetScene(), nullptr);
    // The log is cleared for each name, so this counts one failure's errors: it must be reported
    // once, not once per layer or frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << ::testing::PrintToString(log.Messages(LogLevel::Error));
  }
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[SceneLoader] Scene 'First': the file is not valid JSON"));
  std::filesystem::remove(folder / "Scenes/First.scene");
  loader.LoadScene("First");
  Step();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[SceneLoader] Scene 'First': no scene file 'Scenes/First'"));
  ASSERT_EQ(world.GetSceneCount(), 1);
  EXPECT_EQ(world.GetActiveScene()->GetName(), "First");
  // The journal was emptied after the first load, so even a single disable hook during the three
  // failures would show.
  EXPECT_TRUE(journal.lines.empty()) << "nothing was unloaded";
  EXPECT_EQ(loaded, (Lines{"First"}));
  EXPECT_EQ(failed, (Lines{"Broken", "First", "First"})) << "a refused, an invalid and a missing file";
}

TEST_F(SceneLoaderTest, ALoadAskedForByASceneLoadedHandlerWaitsForTheNextBoundary) {
  loader.SceneLoaded += [this](Scene* scene) {
    // The handler also runs for Second; without the name check it would ask for a load after every
    // load.
    if (scene->GetName() == "First") loader.LoadScene("Second");
  };
  loader.LoadScene("First");
  Step();
  EXPECT_EQ(world.GetActiveScene()->GetName(), "First");
  Step();
  EXPECT_EQ(world.GetActiveScene()->GetName(), "Second");
  EXPECT_EQ(loaded, (Lines{"First", "Second"}));
}

}  // namespace

TEST_F(SceneLoaderTest, ARestartDestroysEveryScene_KeptOneIncluded_ResetsThenLoadsTheFirstSceneAnew) {
  loader.LoadScene("Second");
  Step();
  Node* kept = world.CreateNode("Services");
  kept->AddComponent<Probe>()->label = "kept";
  world.KeepAcrossSceneLoads(*kept);
  // The restart destroys the kept node as well, so its fate is read through a Ref and not through
  // the raw pointer.
  Ref<Node> keptRef(std::static_pointer_cast<Node>(kept->shared_from_this()));
  Step();
  journal.Take();
  int resets = 0;
  world.AddRunResetHook([&] {
    ++resets;
    // Writing to the same journal as the probes lets the test place the reset among their destroy
    // lines.
    journal.Add("reset");
  });

  // Asked from inside a frame, twice.
  Node* driver = world.CreateNode("Driver");
  auto* recorder = driver->AddComponent<Recorder>(journal, "driver", false);
  bool asked = false;
  recorder->onUpdate = [&](Recorder&) {
    if (asked) return;
    asked = true;
    // Nowhere is not in the build list, but the request for First replaces it before the restart
    // acts.
    world.RestartSession("Nowhere");
    world.RestartSession("First");
  };
  // Unlike a plain load, the restart empties the world within the step that asked for it. Loading
  // First is left to the next step, so between the two there are no scenes at all.
  Step();
  EXPECT_FALSE(keptRef.IsAlive()) << "the kept-across-loads scene is emptied too";
  EXPECT_EQ(world.GetSceneCount(), 0);
  EXPECT_EQ(resets, 1);
  const Lines afterRestart = journal.Take();
  ASSERT_FALSE(afterRestart.empty());
  EXPECT_EQ(afterRestart.back(), "reset") << "the hooks run after every destroy hook";
  for (const char* line : {"second.OnDestroy", "second.child.OnDestroy", "kept.OnDestroy", "driver.OnDestroy"})
    EXPECT_NE(std::find(afterRestart.begin(), afterRestart.end(), line), afterRestart.end()) << line;
  EXPECT_FALSE(world.IsRestartPending());

  Step();
  ASSERT_NE(world.GetActiveScene(), nullptr);
  EXPECT_EQ(world.GetActiveScene()->GetName(), "First") << "the last request of the frame wins";
  EXPECT_EQ(loaded, (Lines{"Second", "First"}));
  // One more frame shows that the request was used up and does not restart the session again.
  Step();
  EXPECT_EQ(resets, 1) << "one request, one restart";
}

}  // namespace engine::testing
