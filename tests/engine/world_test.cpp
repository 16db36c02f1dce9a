/*
 * Checks how the world orders, keeps, unloads and finds nodes and scenes, with a new fixture
 * object for each test. Recorder components write their hook calls to the shared journal as lines
 * such as "A.OnDisable", and the tests compare whole lists of them, so a changed order fails just
 * as a missing call does. Taking the journal also empties it, so a Take() before the step under
 * test drops the lines of the setup. Refused calls are counted as logged errors by a LogCapture
 * that must exist before them.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/transform.h"
#include "recorder.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

struct WorldTest : EngineFixture, ::testing::Test {
  static Lines Names(const std::vector<Node*>& nodes) {
    Lines out;
    for (Node* n : nodes) out.push_back(n->GetName());
    return out;
  }
};

TEST_F(WorldTest, RootNodesComeKeptFirstThenScenesInLoadOrderThenCreationOrder) {
  Scene* first = world.CreateScene("First", 1);
  EXPECT_EQ(world.GetActiveScene(), first);
  Node* a = world.CreateNode("A");
  world.CreateNode("B")->SetActive(false);
  Scene* second = world.CreateScene("Second", 2);
  ASSERT_TRUE(world.SetActiveScene(second));
  Node* c = world.CreateNode("C");
  Node* kept = world.CreateNode("Kept");
  world.KeepAcrossSceneLoads(*kept);
  // D has to start as a root of First, so that moving it under C below also shows it changing
  // scene.
  world.SetActiveScene(first);
  Node* d = world.CreateNode("D");
  // A root that moves under another node leaves the list; one that becomes a root is appended.
  Node* child = world.CreateNode("Child", a);
  d->SetParent(c);
  child->SetParent(nullptr);

  // Kept was created after C but leads the list, and D is gone because it now hangs under C. B is
  // inactive, so it shows up only in the call with true.
  EXPECT_EQ(Names(world.GetRootNodes()), (Lines{"Kept", "A", "Child", "C"}));
  EXPECT_EQ(Names(world.GetRootNodes(true)), (Lines{"Kept", "A", "B", "Child", "C"}));
  EXPECT_EQ(child->GetScene(), first);
  EXPECT_EQ(d->GetScene(), second);
  EXPECT_EQ(kept->GetScene(), &world.GetKeptScene());
  EXPECT_EQ(world.GetSceneByName("Second"), second);
  EXPECT_EQ(world.GetSceneByBuildIndex(1), first);
  // The scene of kept nodes is not counted, although Kept lives in it.
  EXPECT_EQ(world.GetSceneCount(), 2);

  // Depth-first pre-order over the same roots.
  Lines visited;
  world.Traverse([&](const Node& n) { visited.push_back(n.GetName()); });
  EXPECT_EQ(visited, (Lines{"Kept", "A", "Child", "C", "D"}));
}

TEST_F(WorldTest, KeepingAChildKeepsItsWholeTree) {
  Node* root = world.CreateNode("Root");
  Node* child = world.CreateNode("Child", root);
  // The call names the child, yet the root moves too, and the child stays attached to it.
  world.KeepAcrossSceneLoads(*child);
  EXPECT_EQ(root->GetScene(), &world.GetKeptScene());
  EXPECT_EQ(child->GetParent(), root);
}

TEST_F(WorldTest, UnloadRunsEveryDisableThenEveryDestroyHookThenFrees) {
  Scene* scene = world.CreateScene("Level");
  Node* kept = world.CreateNode("Kept");
  Add(kept, "Kept");
  world.KeepAcrossSceneLoads(*kept);
  Node* a = world.CreateNode("A");
  Recorder* ra = Add(a, "A");
  Node* b = world.CreateNode("B");
  Recorder* rb = Add(world.CreateNode("BChild", b), "BChild");
  // A weak pointer watches the memory of B without keeping it alive; a shared one held here would
  // make the expiry check below fail.
  std::weak_ptr<Node> bMemory = Ref<Node>::FromThis(b).Lock();
  Ref<Scene> sceneRef = Ref<Scene>::FromThis(scene);
  // A's destroy hook runs before BChild's, so it can see whether BChild was already marked
  // destroyed. The captured locals outlive the hook, which runs inside UnloadScene.
  ra->onDestroy = [&](Recorder&) { EXPECT_FALSE(rb->IsDestroyed()) << "hooks of the whole scene run first"; };
  journal.Take();

  world.UnloadScene(scene);
  EXPECT_EQ(journal.Take(), (Lines{"A.OnDisable", "BChild.OnDisable", "A.OnDestroy", "BChild.OnDestroy"}));
  EXPECT_FALSE(sceneRef);
  EXPECT_EQ(world.GetSceneCount(), 0);
  EXPECT_EQ(Names(world.GetRootNodes()), (Lines{"Kept"}));
  // The scene handle already reads empty right after the unload, but the node's memory is checked
  // only once a frame has run.
  engine.Step(0.01f);
  EXPECT_TRUE(bMemory.expired());

  // With nothing loaded, a new node gets a fresh empty scene.
  Node* fresh = world.CreateNode("Fresh");
  ASSERT_NE(fresh->GetScene(), nullptr);
  EXPECT_EQ(fresh->GetScene()->GetName(), "Untitled");
  EXPECT_EQ(world.GetActiveScene(), fresh->GetScene());
}

TEST_F(WorldTest, UnloadingTheActiveSceneActivatesTheNextLoadedOne) {
  Scene* first = world.CreateScene("First");
  Scene* second = world.CreateScene("Second");
  world.UnloadScene(first);
  EXPECT_EQ(world.GetActiveScene(), second);
  LogCapture log;
  // The kept scene can be neither unloaded nor made active; each attempt logs one error, which
  // makes the two counted below.
  world.UnloadScene(&world.GetKeptScene());
  EXPECT_FALSE(world.SetActiveScene(&world.GetKeptScene()));
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(WorldTest, NodesCreatedByDestroyHooksDuringUnloadGoToTheNextActiveScene) {
  Scene* level = world.CreateScene("Level");
  Scene* other = world.CreateScene("Other");
  // The hook creates its node while Level is being unloaded. The active scene must have moved on
  // to Other by then, or Late would land in the dying scene.
  Add(world.CreateNode("A"), "A")->onDestroy = [&](Recorder&) { Add(world.CreateNode("Late"), "Late"); };
  world.UnloadScene(level);
  EXPECT_EQ(Names(world.GetRootNodes()), (Lines{"Late"}));
  EXPECT_EQ(world.GetRootNodes().front()->GetScene(), other);
}

struct Marker : Component {};
// Not a Component itself, so a search for it has to recognise components by an interface they also
// implement.
struct IService {
  virtual ~IService() = default;
};
struct Service : Behaviour, IService {};

TEST_F(WorldTest, FindsComponentsAndNodesOfActiveObjectsOnly) {
  Node* off = world.CreateNode("Off");
  off->SetActive(false);
  off->AddComponent<Service>();
  Node* ui = world.CreateNode("UI Root");
  Node* camera = world.CreateNode("Camera", ui);
  auto* service = camera->AddComponent<Service>();
  // Active itself but under an inactive parent, and its root was created before UI Root. A search
  // that looked only at the node's own flag could return this one for "Camera".
  world.CreateNode("Camera", off);

  EXPECT_EQ(world.FindComponentOfType<IService>(), static_cast<IService*>(service));
  EXPECT_EQ(world.FindComponentsOfType<Service>().size(), 1u);
  EXPECT_EQ(world.FindComponentsOfType<Service>(true).size(), 2u);
  EXPECT_EQ(world.FindComponentOfType<Marker>(), nullptr);

  struct Case {
    const char* path;
    Node* expected;
  };
  // A bare name matches at any depth, while a leading slash ties the path to a root, so "/Camera"
  // finds nothing. Empty names between or after slashes match no node.
  for (const Case& c : {Case{"Camera", camera}, Case{"UI Root/Camera", camera}, Case{"/UI Root/Camera", camera},
                        Case{"/Camera", nullptr}, Case{"Off", nullptr}, Case{"UI Root//Camera", nullptr},
                        Case{"", nullptr}, Case{"/", nullptr}, Case{"UI Root/", nullptr}}) {
    EXPECT_EQ(world.FindNode(c.path), c.expected) << c.path;
  }
  camera->SetActive(false);
  EXPECT_EQ(world.FindNode("UI Root/Camera"), nullptr);
}

struct Early : Recorder {
  using Recorder::Recorder;
};
struct Late : Recorder {
  using Recorder::Recorder;
};

TEST_F(WorldTest, CreationBatchOrdersByExecutionOrderThenTreeOrder) {
  // Order is set per type, which is why Early and Late are types of their own. A plain Recorder
  // has no entry and runs between -10 and 5.
  world.GetExecutionOrder().Set<Early>(-10);
  world.GetExecutionOrder().Set<Late>(5);
  world.BeginCreationBatch();
  Node* root = world.CreateNode("Root");
  Node* child = world.CreateNode("Child", root);
  // Added out of tree order on purpose: the child's components first.
  child->AddComponent<Late>(journal, "ChildLate", false);
  child->AddComponent<Recorder>(journal, "ChildPlain", false);
  root->AddComponent<Late>(journal, "RootLate", false);
  child->AddComponent<Early>(journal, "ChildEarly", false);
  root->AddComponent<Recorder>(journal, "RootPlain", false);
  Node* hidden = world.CreateNode("Hidden", root);
  hidden->SetActive(false);
  hidden->AddComponent<Early>(journal, "HiddenEarly", false);
  // A nested pair inside the open batch: its end must not run the hooks yet.
  world.BeginCreationBatch();
  world.EndCreationBatch();
  EXPECT_TRUE(journal.lines.empty()) << "only the outermost batch runs the hooks";
  world.EndCreationBatch();

  Lines creates;
  for (const auto& line : journal.Take())
    if (line.ends_with(".OnCreate")) creates.push_back(line.substr(0, line.size() - 9));
  // Execution order decides first: ChildEarly at -10, then the plain ones, then those at 5. Within
  // a tie the parent goes before its child, so RootLate precedes ChildLate although it was added
  // later. HiddenEarly is missing because its node is inactive.
  EXPECT_EQ(creates, (Lines{"ChildEarly", "RootPlain", "ChildPlain", "RootLate", "ChildLate"}));

  engine.Step(0.01f);
  Lines starts;
  for (const auto& line : journal.Take())
    if (line.ends_with(".OnStart")) starts.push_back(line.substr(0, line.size() - 8));
  EXPECT_EQ(starts, creates) << "per-frame order follows creation order";

  // The postponed OnCreate runs inside SetActive itself, as no batch is open and no frame is
  // stepped before the journal is read.
  hidden->SetActive(true);
  EXPECT_EQ(journal.Take(), (Lines{"HiddenEarly.OnCreate", "HiddenEarly.OnEnable"}));
}

TEST_F(WorldTest, DestroyRefusesTheTransformAndUnbalancedBatchEnd) {
  LogCapture log;
  Node* node = world.CreateNode("Node");
  world.Destroy(node->GetTransform());
  world.DestroyImmediate(node->GetTransform());
  // No batch is open here, so this is the third refused call after the two on the transform.
  world.EndCreationBatch();
  EXPECT_TRUE(node->IsAlive());
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

}  // namespace
}  // namespace engine::testing
