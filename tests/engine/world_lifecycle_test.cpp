/*
 * Fixes the order in which the world calls lifecycle hooks and what happens when a hook changes
 * the world in the middle of a pass. Recorder components write a line such as "A.Update" to a
 * shared journal, and each test compares the lines with the exact expected sequence. Taking the
 * journal also empties it, so a comparison covers just what happened since the last one. Creation,
 * enabling and immediate destruction run inside the call that causes them; OnStart, the per-frame
 * hooks and deferred destruction wait for an engine step.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log.h"
#include "engine/transform.h"
#include "engine/type_name.h"
#include "recorder.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

struct LifecycleTest : EngineFixture, ::testing::Test {
  // Frames of 0.01 s then run no fixed step unless a test asks for one.
  LifecycleTest() { engine.SetFixedDeltaTime(1000.f); }
};

TEST_F(LifecycleTest, BatchCreatesParentFirstThenFramesRunStartFixedUpdateLateInCreationOrder) {
  engine.SetFixedDeltaTime(0.02f);
  world.BeginCreationBatch();
  Node* root = world.CreateNode("Root");
  Add(root, "A1");
  Node* child = world.CreateNode("Child", root);
  Add(child, "B");
  // Added after B on purpose: when the batch closes, creation goes node by node, so A2 still comes
  // before B.
  Add(root, "A2");
  EXPECT_TRUE(journal.lines.empty()) << "no hook runs while the batch is open";
  world.EndCreationBatch();
  EXPECT_EQ(journal.Take(), (Lines{"A1.OnCreate", "A1.OnEnable", "A2.OnCreate", "A2.OnEnable", "B.OnCreate",
                                   "B.OnEnable"}));

  // One step of 0.02 s makes exactly one fixed step due. The 0.01 s step further down is only half
  // of one, so FixedUpdate is missing there.
  engine.Step(0.02f);
  EXPECT_EQ(journal.Take(),
            (Lines{"A1.OnStart", "A2.OnStart", "B.OnStart", "A1.FixedUpdate", "A2.FixedUpdate", "B.FixedUpdate",
                   "A1.Update", "A2.Update", "B.Update", "A1.LateUpdate", "A2.LateUpdate", "B.LateUpdate"}));
  engine.Step(0.01f);
  EXPECT_EQ(journal.Take(), (Lines{"A1.Update", "A2.Update", "B.Update", "A1.LateUpdate", "A2.LateUpdate",
                                   "B.LateUpdate"}))
      << "OnStart runs once; the next fixed step is not due yet";
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeIsCreatedInsideTheAddCall) {
  Node* node = world.CreateNode("Node");
  Recorder* r = Add(node, "R");
  EXPECT_EQ(journal.Take(), (Lines{"R.OnCreate", "R.OnEnable"}));
  EXPECT_TRUE(r->IsCreated());
  EXPECT_TRUE(r->IsActiveAndEnabled());
  // Creation does not wait for a frame, but OnStart does: it comes at the beginning of the next
  // step, before the first Update.
  EXPECT_FALSE(r->HasStarted());
  engine.Step(0.01f);
  EXPECT_EQ(journal.Take(), (Lines{"R.OnStart", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveNodesAreCreatedAtFirstActivationParentFirst) {
  Node* root = world.CreateNode("Root");
  root->SetActive(false);
  Add(root, "Root");
  Node* child = world.CreateNode("Child", root);
  Add(child, "Child");
  Node* grandchild = world.CreateNode("Grandchild", child);
  Add(grandchild, "Grandchild");
  // Switches off the grandchild's own flag, so activating the root must pass it by while the
  // child, whose own flag is on, comes up.
  grandchild->SetActive(false);
  EXPECT_TRUE(journal.lines.empty());

  root->SetActive(true);
  EXPECT_EQ(journal.Take(), (Lines{"Root.OnCreate", "Root.OnEnable", "Child.OnCreate", "Child.OnEnable"}));

  root->SetActive(false);
  EXPECT_EQ(journal.Take(), (Lines{"Root.OnDisable", "Child.OnDisable"}));
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());

  grandchild->SetActive(true);
  EXPECT_TRUE(journal.lines.empty()) << "its parent is still inactive";
  root->SetActive(true);
  // OnCreate runs once in a component's life: Root and Child only get OnEnable the second time,
  // while Grandchild, active for the first time, gets both.
  EXPECT_EQ(journal.Take(), (Lines{"Root.OnEnable", "Child.OnEnable", "Grandchild.OnCreate", "Grandchild.OnEnable"}));
}

TEST_F(LifecycleTest, EnableSwitchDeliversOnlyEffectiveChangesAndStartWaitsForEnabled) {
  Node* node = world.CreateNode("Node");
  Recorder* r = Add(node, "R");
  journal.Take();
  r->SetEnabled(false);
  // The second call changes nothing, so one OnDisable is expected.
  r->SetEnabled(false);
  EXPECT_EQ(journal.Take(), (Lines{"R.OnDisable"}));
  engine.Step(0.01f);
  EXPECT_TRUE(journal.lines.empty()) << "a disabled behaviour neither starts nor updates";

  node->SetActive(false);
  // A behaviour is effectively enabled when both its own switch and its node are on; OnEnable
  // follows at the moment the second of the two turns on.
  r->SetEnabled(true);
  EXPECT_TRUE(journal.lines.empty()) << "enabled, but its node is inactive";
  node->SetActive(true);
  EXPECT_EQ(journal.Take(), (Lines{"R.OnEnable"}));
  engine.Step(0.01f);
  EXPECT_EQ(journal.Take(), (Lines{"R.OnStart", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, BehaviourCreatedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
  Node* node = world.CreateNode("Node");
  Recorder* spawner = Add(node, "Spawner");
  bool spawned = false;
  spawner->onUpdate = [&](Recorder& self) {
    // Without this guard every frame would add another behaviour and the second step would not
    // match.
    if (spawned) return;
    spawned = true;
    Add(&self.GetNode(), "Late");
  };
  engine.Step(0.01f);
  EXPECT_EQ(journal.Take(), (Lines{"Spawner.OnCreate", "Spawner.OnEnable", "Spawner.OnStart", "Spawner.Update",
                                   "Late.OnCreate", "Late.OnEnable", "Spawner.LateUpdate"}))
      << "the new behaviour gets no per-frame call before its OnStart";
  engine.Step(0.01f);
  EXPECT_EQ(journal.Take(), (Lines{"Late.OnStart", "Spawner.Update", "Late.Update", "Spawner.LateUpdate",
                                   "Late.LateUpdate"}));
}

TEST_F(LifecycleTest, DeferredDestroyReadsAbsentAtOnceAndRunsHooksAtTheEndOfTheFrame) {
  Node* node = world.CreateNode("Node");
  Recorder* a = Add(node, "A");
  Recorder* b = Add(node, "B");
  // Made before the destruction, to show that an existing reference turns false as soon as Destroy
  // is called.
  Ref<Recorder> bRef = Ref<Recorder>::FromThis(b);
  engine.Step(0.01f);
  journal.Take();

  a->onUpdate = [&](Recorder&) {
    // A was added first, so its Update runs before B's, and B loses the Update it was about to get
    // in this frame.
    Destroy(b);
    EXPECT_FALSE(bRef);
    EXPECT_TRUE(b->IsPendingDestroy());
    EXPECT_EQ(node->GetComponent<Recorder>(), a) << "lookups skip what is pending";
  };
  engine.Step(0.01f);
  EXPECT_EQ(journal.Take(), (Lines{"A.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy"}))
      << "a pending behaviour gets no further per-frame calls";
  // The transform and A are left; the world's count below covers behaviours only, so it is 1.
  EXPECT_EQ(node->GetComponentCount(), 2);
  EXPECT_EQ(world.BehaviourCount(), 1u);
}

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateSkipsTheVictimsLaterCalls) {
  Node* killer = world.CreateNode("Killer");
  Node* victim = world.CreateNode("Victim");
  // The victim has its OnStart by then, because all starts come before the first Update. Its
  // OnDisable and OnDestroy run inside this call, ahead of K.LateUpdate.
  Add(killer, "K")->onUpdate = [&](Recorder&) { DestroyImmediate(victim); };
  Add(victim, "V");
  engine.Step(0.01f);
  EXPECT_EQ(journal.Take(), (Lines{"K.OnCreate", "K.OnEnable", "V.OnCreate", "V.OnEnable", "K.OnStart", "V.OnStart",
                                   "K.Update", "V.OnDisable", "V.OnDestroy", "K.LateUpdate"}));
  EXPECT_EQ(world.BehaviourCount(), 1u);
}

TEST_F(LifecycleTest, AHookThatDeactivatesALaterNodeStopsItsActivation) {
  Node* root = world.CreateNode("Root");
  root->SetActive(false);
  Node* first = world.CreateNode("First", root);
  Node* second = world.CreateNode("Second", root);
  // The root is inactive, so adding the component runs no hook and onEnable is in place before the
  // activation. The activation has to look at each node again when it gets there, since second was
  // active when it began.
  Add(first, "A")->onEnable = [&](Recorder&) { second->SetActive(false); };
  Add(second, "B");
  root->SetActive(true);
  EXPECT_EQ(journal.Take(), (Lines{"A.OnCreate", "A.OnEnable"}));
  second->SetActive(true);
  EXPECT_EQ(journal.Take(), (Lines{"B.OnCreate", "B.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyImmediateInsideItsOwnCreationHook) {
  Node* node = world.CreateNode("Node");
  // Built by hand because OnCreate runs inside AddComponent, too early to set the hook on the
  // returned pointer.
  auto r = std::make_shared<Recorder>(journal, "Self");
  r->onCreate = [](Recorder& self) { DestroyImmediate(&self); };
  Ref<Recorder> ref(r);
  Component* added = node->AddComponent(r);
  r.reset();
  // It was never enabled, so there is no OnEnable and no OnDisable.
  EXPECT_EQ(journal.Take(), (Lines{"Self.OnCreate", "Self.OnDestroy"}));
  EXPECT_FALSE(ref);
  ASSERT_NE(added, nullptr);
  // The object is destroyed, but its memory is still readable here; the check stands before the
  // step for that reason.
  EXPECT_TRUE(added->IsDestroyed());
  EXPECT_EQ(node->GetComponentCount(), 1) << "only the transform is left";
  engine.Step(0.01f);
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(LifecycleTest, DestroyingTheNodeFromACreationHookStopsTheRestOfTheActivation) {
  Node* root = world.CreateNode("Root");
  root->SetActive(false);
  Add(root, "A")->onCreate = [](Recorder& self) { DestroyImmediate(&self.GetNode()); };
  Add(root, "B");
  Add(world.CreateNode("Child", root), "C");
  // Taken while root is valid. After the activation the raw pointer is no longer used, because the
  // hook has destroyed the node.
  Ref<Node> rootRef = Ref<Node>::FromThis(root);
  root->SetActive(true);
  EXPECT_EQ(journal.Take(), (Lines{"A.OnCreate", "A.OnDestroy"})) << "B and C were never created";
  EXPECT_FALSE(rootRef);
  engine.Step(0.01f);
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(LifecycleTest, ChildrenAndComponentsAreDestroyedWithTheirNodeInTwoPhases) {
  Node* root = world.CreateNode("Root");
  Recorder* a = Add(root, "A");
  Node* child = world.CreateNode("Child", root);
  Recorder* b = Add(child, "B");
  Ref<Node> childRef = Ref<Node>::FromThis(child);
  Ref<Recorder> bRef = Ref<Recorder>::FromThis(b);
  // The pointer from Lock lives only for this statement. Holding on to it would keep the child in
  // memory and the expired check below would fail.
  std::weak_ptr<Node> childMemory = childRef.Lock();
  journal.Take();

  a->onDestroy = [&](Recorder&) {
    EXPECT_FALSE(b->IsDestroyed()) << "every hook runs before anything is torn down";
    EXPECT_EQ(&b->GetNode(), child);
  };
  Destroy(root);
  EXPECT_FALSE(childRef) << "the subtree reads as absent from the request on";
  EXPECT_FALSE(bRef);
  EXPECT_EQ(journal.Take(), Lines{});

  engine.Step(0.01f);
  // Both phases go through the whole subtree: each OnDisable first, then each OnDestroy. There is
  // no OnStart, since the objects were pending before their first frame.
  EXPECT_EQ(journal.Take(), (Lines{"A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy"}));
  EXPECT_TRUE(childMemory.expired()) << "memory is freed at the end of the frame";
  EXPECT_TRUE(world.GetRootNodes(true).empty());
}

TEST_F(LifecycleTest, DestroyedObjectsAreZombiesForWhoeverStillHoldsThem) {
  Node* node = world.CreateNode("Node");
  // The shared pointers keep the memory past the end of the frame, so the calls below reach a
  // destroyed object and not freed memory.
  std::shared_ptr<Recorder> zombie = Ref<Recorder>::FromThis(Add(node, "R")).Lock();
  std::shared_ptr<Node> zombieNode = Ref<Node>::FromThis(node).Lock();
  DestroyImmediate(node);
  engine.Step(0.01f);
  EXPECT_TRUE(zombie->IsDestroyed());
  EXPECT_FALSE(IsAlive(zombie));
  EXPECT_THROW(zombie->GetNode(), MissingObjectError);
  EXPECT_THROW(zombieNode->GetTransform(), MissingObjectError);
  EXPECT_THROW(zombieNode->SetActive(false), MissingObjectError);
  EXPECT_FALSE(Ref<Recorder>(zombie));
  // A reference to a destroyed object tests false, yet can still be told from one that was never
  // set.
  EXPECT_TRUE(Ref<Recorder>(zombie).WasAssigned());
}

TEST_F(LifecycleTest, DestroyFromOnDestroyOfAnotherObjectRunsInTheSameFrame) {
  Node* first = world.CreateNode("First");
  Node* second = world.CreateNode("Second");
  // This request is made while the destroy queue is being worked off, and it must be carried out
  // in the same pass, not one frame later.
  Add(first, "A")->onDestroy = [&](Recorder&) { Destroy(second); };
  Add(second, "B");
  journal.Take();
  Destroy(first);
  engine.Step(0.01f);
  // B is not pending until A's hook runs, so it gets a full frame first; A was pending before the
  // step and gets none.
  EXPECT_EQ(journal.Take(), (Lines{"B.OnStart", "B.Update", "B.LateUpdate", "A.OnDisable", "A.OnDestroy",
                                   "B.OnDisable", "B.OnDestroy"}));
  EXPECT_EQ(world.PendingDestroyCount(), 0u);
}

// Counts before it throws, so updates shows how often it was called even though no call finishes.
struct Thrower : Behaviour {
  int updates = 0;
  void Update() override {
    ++updates;
    throw std::runtime_error("boom");
  }
};

TEST_F(LifecycleTest, ExceptionsAreCaughtPerCallbackAndLoggedWithTheType) {
  LogCapture log;
  Node* node = world.CreateNode("Node");
  auto* thrower = node->AddComponent<Thrower>();
  Add(node, "After");
  journal.Take();
  engine.RunFrames(2, 0.01f);
  // Throwing does not disable the behaviour: it is called again in the second frame, and After on
  // the same node still gets its own calls.
  EXPECT_EQ(thrower->updates, 2);
  EXPECT_EQ(journal.Take(), (Lines{"After.OnStart", "After.Update", "After.LateUpdate", "After.Update",
                                   "After.LateUpdate"}));
  const std::string line = "[" + TypeName<Thrower>() + "] Exception in Update: boom";
  EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{line, line}));
}

TEST_F(LifecycleTest, CreationHookExceptionStillEnablesTheComponent) {
  LogCapture log;
  Node* node = world.CreateNode("Node");
  auto* r = node->AddComponent<Recorder>(journal, "R");
  ASSERT_TRUE(r);
  auto throwing = std::make_shared<Recorder>(journal, "T");
  // Set before the component is added, because the exception has to come out of the OnCreate call
  // inside AddComponent.
  throwing->onCreate = [](Recorder&) { throw std::logic_error("bad data"); };
  node->AddComponent(throwing);
  EXPECT_TRUE(throwing->IsActiveAndEnabled());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[" + TypeName<Recorder>() + "] Exception in OnCreate: bad data"));
}

TEST_F(LifecycleTest, ApplicationNoticesReachEveryCreatedComponentInTraversalOrder) {
  Node* kept = world.CreateNode("Kept");
  Add(kept, "Kept");
  world.KeepAcrossSceneLoads(*kept);
  Node* root = world.CreateNode("Root");
  // Disabled after it was created, so it receives the notices but no OnStart or Update.
  Add(root, "Root")->SetEnabled(false);
  Node* sleeping = world.CreateNode("Sleeping", root);
  sleeping->SetActive(false);
  Add(sleeping, "NeverCreated");
  journal.Take();

  Application& app = engine.GetApplication();
  app.NotifyPause(true);
  app.NotifyFocus(false);
  EXPECT_TRUE(journal.lines.empty()) << "notices wait for the next frame";
  engine.Step(0.01f);
  // Notices are delivered in the order they were given, each to all receivers before the next, and
  // ahead of OnStart. NeverCreated sits on an inactive node and gets nothing.
  EXPECT_EQ(journal.Take(), (Lines{"Kept.OnApplicationPause(true)", "Root.OnApplicationPause(true)",
                                   "Kept.OnApplicationFocus(false)", "Root.OnApplicationFocus(false)",
                                   "Kept.OnStart", "Kept.Update", "Kept.LateUpdate"}));
  EXPECT_TRUE(app.IsPaused());
  EXPECT_FALSE(app.IsFocused());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveNodeDisablesAndBackEnables) {
  Node* off = world.CreateNode("Off");
  off->SetActive(false);
  Node* node = world.CreateNode("Node");
  Add(node, "R");
  journal.Take();
  node->SetParent(off);
  EXPECT_EQ(journal.Take(), (Lines{"R.OnDisable"}));
  EXPECT_FALSE(node->ActiveInHierarchy());
  // A null parent makes the node a root again. The component already exists, so it gets OnEnable
  // without a second OnCreate.
  node->SetParent(nullptr);
  EXPECT_EQ(journal.Take(), (Lines{"R.OnEnable"}));
}

TEST_F(LifecycleTest, EndOfWorldDestroysEverythingSceneScenesFirstThenKept) {
  // A separate engine that the test can destroy itself, while the fixture's journal stays alive to
  // receive the last lines.
  auto local = std::make_unique<Engine>(std::make_unique<ManualClock>());
  World& w = local->GetWorld();
  Node* kept = w.CreateNode("Kept");
  kept->AddComponent<Recorder>(journal, "Kept");
  w.KeepAcrossSceneLoads(*kept);
  w.CreateNode("Plain")->AddComponent<Recorder>(journal, "Plain");
  journal.Take();
  local.reset();
  // Kept was created first but goes last, so it can still be reached while the scene's own objects
  // are being destroyed.
  EXPECT_EQ(journal.Take(), (Lines{"Plain.OnDisable", "Plain.OnDestroy", "Kept.OnDisable", "Kept.OnDestroy"}));
}

}  // namespace
}  // namespace engine::testing
