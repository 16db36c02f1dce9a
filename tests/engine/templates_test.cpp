/*
 * Exercises templates from both sources, JSON files and live node trees, and the copies
 * Instantiate makes of them. Loading only reads and validates; nodes appear and hooks run when a
 * copy is made. References inside a tree must point into the new copy, while references to nodes
 * outside keep their target. Hook order is checked through a journal that the probes write to, and
 * refusals through the captured log. LiveCopyTest adds a hand-built tree, which is copied directly
 * and also written to a document and read back.
 */
#include "engine/templates.h"

#include <gtest/gtest.h>

#include "engine/scene_file.h"
#include "engine/world.h"
#include "glm_matchers.h"
#include "scene_test_types.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Root "Coin" (a probe and a marker), child "Arm" (two probes), grandchild "Hand" (a probe).
constexpr const char* kCoin = R"({"root": {
  "name": "Coin", "tag": "Pickup", "layer": 5, "position": [1, 2, 3], "scale": [2, 2, 2],
  "components": [
    {"type": "Probe", "fields": {"label": "coin", "target": "Coin/Arm/Hand",
                                 "buddy": {"node": "Coin/Arm", "component": 2},
                                 "others": ["Coin", {"id": 7}, null]}},
    {"type": "Marker", "fields": {"value": 11}}
  ],
  "children": [
    {"name": "Arm", "position": [0, 1, 0], "components": [
       {"type": "Probe", "fields": {"label": "arm1"}},
       {"type": "Probe", "fields": {"label": "arm2", "target": "Coin"}}
     ],
     "children": [{"name": "Hand", "id": 7, "components": [{"type": "Probe", "fields": {"label": "hand"}}]}]}
  ]
}})";

struct TemplatesTest : SceneFixture, ::testing::Test {
  // Stores the text as a resource and loads it by a path without the extension. The caller has to
  // hold the returned pointer, since a template nobody holds is freed.
  std::shared_ptr<Template> Coin() {
    Put("Prefabs/Coin.template", kCoin);
    return Template::Load("Prefabs/Coin");
  }
  static std::vector<Probe*> Probes(Node& root) { return root.GetComponentsInChildren<Probe>(true); }
};

TEST_F(TemplatesTest, ACopyIsNamedCloneAndItsHooksRunInsideTheCallParentFirst) {
  auto coin = Coin();
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->GetName(), "Coin");
  EXPECT_TRUE(journal.lines.empty()) << "loading a template creates nothing";

  Node* copy = Instantiate(*coin);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetName(), "Coin(Clone)");
  EXPECT_EQ(copy->Find("Arm/Hand")->GetName(), "Hand") << "only the copy's root is renamed";
  // The pairs are interleaved: a component is created and enabled before the next one is created,
  // parents before children and components in listed order. Take also empties the journal, so the
  // next comparison sees only what the step adds.
  EXPECT_EQ(journal.Take(), (Lines{"coin.OnCreate", "coin.OnEnable", "arm1.OnCreate", "arm1.OnEnable",
                                   "arm2.OnCreate", "arm2.OnEnable", "hand.OnCreate", "hand.OnEnable"}));
  EXPECT_EQ(copy->GetComponent<Probe>()->seenAtCreate, "Coin(Clone) -> Hand")
      << "names and references are in place before the first hook";
  EXPECT_EQ(copy->GetTag(), "Pickup");
  EXPECT_EQ(copy->GetLayer(), 5);
  EXPECT_EQ(copy->GetScene(), world.GetActiveScene());
  EXPECT_EQ(copy->GetTransform().GetLocalPosition(), glm::vec3(1, 2, 3));
  // The root's scale applies to the child's offset: (0, 1, 0) doubled is (0, 2, 0), and added to
  // the root's (1, 2, 3) it gives (1, 4, 3).
  EXPECT_THAT(copy->Find("Arm")->GetTransform().GetPosition(), Near(glm::vec3(1, 4, 3)));
  EXPECT_EQ(copy->GetComponent<Marker>()->value, 11);

  // OnStart is not part of Instantiate; it waits for the next engine step and keeps the same
  // order.
  engine.Step(0.01f);
  EXPECT_EQ(journal.Take(), (Lines{"coin.OnStart", "arm1.OnStart", "arm2.OnStart", "hand.OnStart"}));
}

TEST_F(TemplatesTest, ExecutionOrderOfTypesComesBeforeTreeOrder) {
  Put("Prefabs/Ordered.template", R"({"root": {"name": "Root",
    "components": [{"type": "Probe", "fields": {"label": "root"}}],
    "children": [{"name": "Child", "components": [
      {"type": "Probe", "fields": {"label": "child"}}, {"type": "EarlyProbe", "fields": {"label": "early"}}]}]}})");
  // Has to be set before the copy is made, because the hooks run inside Instantiate. EarlyProbe is
  // the last component of the deepest node, yet -100 puts it ahead of both probes, which keep
  // their tree order between them.
  world.GetExecutionOrder().Set<EarlyProbe>(-100);
  auto ordered = Template::Load("Prefabs/Ordered");
  ASSERT_TRUE(ordered);
  ASSERT_TRUE(Instantiate(*ordered));
  EXPECT_EQ(journal.Take(), (Lines{"early.OnCreate", "early.OnEnable", "root.OnCreate", "root.OnEnable",
                                   "child.OnCreate", "child.OnEnable"}));
}

TEST_F(TemplatesTest, ReferencesByPathIdAndComponentIndexPointIntoEachCopy) {
  auto coin = Coin();
  ASSERT_TRUE(coin);
  Node* first = Instantiate(*coin);
  Node* second = Instantiate(*coin);
  // Two copies of one template are checked so that a reference resolved into the template, or into
  // the other copy, would show up.
  for (Node* copy : {first, second}) {
    Node* arm = copy->Find("Arm");
    Node* hand = copy->Find("Arm/Hand");
    auto* probe = copy->GetComponent<Probe>();
    EXPECT_EQ(probe->target.Get(), hand);
    // Component indices count the transform as 0. On Arm, arm1 is therefore 1 and arm2 is 2, which
    // is the index the JSON uses for "buddy".
    EXPECT_EQ(probe->buddy.Get(), arm->GetComponentAt(2)) << "the second probe of Arm";
    ASSERT_EQ(probe->others.size(), 3u);
    EXPECT_EQ(probe->others[0].Get(), copy);
    EXPECT_EQ(probe->others[1].Get(), hand);
    // A null in the list keeps its slot but counts as never assigned, so the size stays 3.
    EXPECT_FALSE(probe->others[2].WasAssigned());
    EXPECT_EQ(arm->GetComponents<Probe>()[1]->target.Get(), copy);
  }
}

TEST_F(TemplatesTest, PlacementUnderAParentOrAtAWorldPose) {
  auto coin = Coin();
  Node* parent = world.CreateNode("Parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  Node* under = Instantiate(*coin, parent);
  EXPECT_EQ(under->GetParent(), parent);
  EXPECT_EQ(under->GetTransform().GetLocalPosition(), glm::vec3(1, 2, 3)) << "the template's local values";

  // Position and rotation are world values even when a parent is given. With the parent at x = 10,
  // the copy's local x has to come out as -10. A quarter turn about y takes the forward axis from
  // +z to +x.
  Node* placed = Instantiate(*coin, glm::vec3(0, 0, 5), Euler(0, 90, 0), parent);
  EXPECT_THAT(placed->GetTransform().GetPosition(), Near(glm::vec3(0, 0, 5)));
  EXPECT_THAT(placed->GetTransform().Forward(), Near(glm::vec3(1, 0, 0)));

  parent->SetActive(false);
  // Drops the lines left by the two earlier copies; otherwise the check for an empty journal could
  // not pass.
  journal.Take();
  Node* waiting = Instantiate(*coin, parent);
  ASSERT_TRUE(waiting);
  EXPECT_TRUE(journal.lines.empty()) << "an inactive parent defers the hooks";
  EXPECT_FALSE(waiting->GetComponent<Probe>()->IsCreated());

  world.DestroyImmediate(*parent);
  EXPECT_EQ(Instantiate(*coin, parent), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "the parent is destroyed"));
}

TEST_F(TemplatesTest, RefusedTemplatesAreReportedAndCreateNothing) {
  struct Case {
    const char* file;
    const char* message;
  };
  // Each text is paired with a part of the error it has to cause. For the component index case,
  // node A has its transform at 0, Marker at 1 and Probe at 2, so index 1 finds a Marker where a
  // Probe is needed. In the "A/B" case the node exists but carries no Probe, which is a different
  // failure from a missing node.
  const Case cases[] = {
      {R"({"root": {"name": "A", "components": [{"type": "Spinner"}]}})", "unknown component type 'Spinner'"},
      {R"({"root": {"name": "A", "components": [{"type": "Probe",)", "Can't parse JSON resource"},
      {R"({"roots": []})", "a template file is an object with a \"root\" node"},
      {R"({"root": {"name": "A", "components": [5]}})", "a component record is an object with a \"type\""},
      {R"({"root": {"name": "A", "children": [{"tag": "x"}]}})", "a node record is an object with a \"name\""},
      {R"({"root": {"name": "A", "layer": 40}})", "layer 40 is outside 0..31"},
      {R"({"root": {"name": "A", "position": [1, 2]}})", "field 'position': expected an array of 3 numbers"},
      {R"({"root": {"name": "A", "components": [{"type": "Probe", "fields": {"speed": "x"}}]}})",
       "node 'A', component Probe, field 'speed': expected a number"},
      {R"({"root": {"name": "A", "components": [{"type": "Probe", "fields": {"target": "A/Missing"}}]}})",
       "field 'target': no node 'A/Missing' in the document"},
      {R"({"root": {"name": "A", "components": [{"type": "Probe", "fields": {"target": {"id": 3}}}]}})",
       "field 'target': no node with id 3 in the document"},
      {R"({"root": {"name": "A", "components": [{"type": "Marker"}, {"type": "Probe",
          "fields": {"buddy": {"node": "A", "component": 1}}}]}})",
       "field 'buddy': node 'A' has no engine::testing::Probe at component 1"},
      {R"({"root": {"name": "A", "components": [{"type": "Probe", "fields": {"buddy": "A/B"}}],
          "children": [{"name": "B"}]}})",
       "field 'buddy': node 'A/B' has no engine::testing::Probe"},
      {R"({"root": {"name": "A", "components": [{"type": "Probe", "fields": {"target": {"node": "A", "component": 0}}}]}})",
       "a node reference takes no component index"},
      {R"({"root": {"name": "A", "components": [{"type": "Probe", "fields": {"target": {"external": 0}}}]}})",
       "no engine::Node outside the document at 0"},
      {R"({"root": {"name": "A", "components": [{"type": "Marker"}, {"type": "PanelTransform"}]}})",
       "the transform type 'PanelTransform' must be the first component"},
      {R"({"root": {"name": "A", "id": 1, "children": [{"name": "B", "id": 1}]}})", "the id 1 is used twice"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets its own path, Bad/T0, Bad/T1 and so on, so no result can come from a template
    // loaded under the same name before.
    const std::string name = "Bad/T" + std::to_string(n++);
    Put(name + ".template", c.file);
    // Without this, a message left by an earlier case could satisfy the check for this one.
    log.Clear();
    EXPECT_EQ(Template::Load(name), nullptr) << c.file;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, c.message))
        << c.message << "\n" << ::testing::PrintToString(log.Messages(LogLevel::Error));
  }
  // Checked once after all the cases: a refusal must not leave behind nodes built before the error
  // was found.
  EXPECT_EQ(world.GetRootNodes(true).size(), 0u);
  EXPECT_TRUE(journal.lines.empty());

  log.Clear();
  EXPECT_EQ(Template::Load("Prefabs/Nothing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Templates] 'Prefabs/Nothing': no such template"));
}

TEST_F(TemplatesTest, TheSamePathGivesTheSameTemplateWhileItIsHeld) {
  auto coin = Coin();
  // A path with the extension and one with a backslash lead to the same object as the plain one,
  // so the lookup works on a normalised path. Holding coin is what keeps that object available.
  EXPECT_EQ(Template::Load("Prefabs/Coin.template"), coin);
  EXPECT_EQ(Assets::Load<Template>("Prefabs\\Coin"), coin);
  // The id is kept as a number because the object is about to be freed. Comparing addresses would
  // prove nothing, since a new template may be given the same memory.
  const int id = coin->GetInstanceID();
  coin.reset();
  auto again = Template::Load("Prefabs/Coin");
  ASSERT_TRUE(again);
  EXPECT_NE(again->GetInstanceID(), id) << "a template nobody holds is freed and loads afresh";
}

TEST_F(TemplatesTest, AssetReferencesLoadLazilyThroughTheResourceStore) {
  Put("Prefabs/Coin.template", kCoin);
  Put("Texts/Hello.txt", "hello");
  Put("Prefabs/Spawner.template", R"({"root": {"name": "Spawner", "components": [
    {"type": "Probe", "fields": {"prefab": "Prefabs/Coin", "text": "Texts/Hello"}},
    {"type": "Probe", "fields": {"label": "broken", "prefab": "Prefabs/Missing"}}]}})");
  auto spawner = Template::Load("Prefabs/Spawner");
  // The spawner loads although one of its asset paths leads nowhere. Asset references are not
  // followed at load time, whereas a node reference that cannot be resolved refuses the template.
  ASSERT_TRUE(spawner);
  Node* copy = Instantiate(*spawner);
  auto probes = copy->GetComponents<Probe>();
  EXPECT_FALSE(probes[0]->prefab.IsLoaded());
  // Testing the reference is what loads the asset; IsLoaded just above asks without loading.
  ASSERT_TRUE(probes[0]->prefab);
  EXPECT_EQ(probes[0]->prefab.Get(), Template::Load("Prefabs/Coin"));
  EXPECT_EQ(Instantiate(*probes[0]->prefab.Get())->GetName(), "Coin(Clone)");
  EXPECT_EQ(probes[0]->text->GetText(), "hello");

  log.Clear();
  // The reference is tried twice, here and through Get, and the failed load is remembered, so the
  // log count stays at 1.
  EXPECT_FALSE(probes[1]->prefab);
  EXPECT_FALSE(probes[1]->prefab.Get());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "a missing asset is reported once";
}

// A live tree: root "Rig" with a panel transform, a probe and a marker; child "Bone" with a probe; an outside
// node "World" that the root's probe refers to.
struct LiveCopyTest : TemplatesTest {
  LiveCopyTest() {
    outside = world.CreateNode("World");
    // The transform type is chosen when the node is created, which is what makes the static_cast
    // on the next line valid.
    rig = world.CreateNode<PanelTransform>("Rig");
    static_cast<PanelTransform&>(rig->GetTransform()).width = 320.f;
    rig->GetTransform().SetLocalPosition({4, 5, 6});
    rig->SetTag("Player");
    rig->SetLayer(3);
    bone = world.CreateNode("Bone", rig);
    // Made inactive before its probe is added, so the hooks of that probe, and of its copies, stay
    // back.
    bone->SetActive(false);
    boneProbe = bone->AddComponent<Probe>();
    boneProbe->label = "bone";
    rigProbe = rig->AddComponent<Probe>();
    rigProbe->label = "rig";
    rigProbe->speed = 7.5f;
    rigProbe->settings = {3, "deep", {1}};
    // shared_from_this yields a pointer to a base type, so it is cast back to the exact type
    // before the reference is built. Target and buddy point inside the tree and others[0] points
    // outside it, which are the two cases a copy has to treat differently.
    rigProbe->target = Ref<Node>(std::static_pointer_cast<Node>(bone->shared_from_this()));
    rigProbe->buddy = Ref<Probe>(std::static_pointer_cast<Probe>(boneProbe->shared_from_this()));
    rigProbe->others = {Ref<Node>(std::static_pointer_cast<Node>(outside->shared_from_this()))};
    rigProbe->prefab = AssetRef<Template>("Prefabs/Coin");
    // Happens after AddComponent, so the original probe has already had its hooks. The Take below
    // removes those lines, and what a test finds in the journal comes from its own copies.
    rigProbe->SetEnabled(false);
    rig->AddComponent<Marker>()->value = 42;
    journal.Take();
  }

  // Plain pointers into the world's nodes, filled in by the constructor body. They do not keep a
  // node alive, so a test that destroys one must not use its pointer afterwards.
  Node* outside;
  Node* rig;
  Node* bone;
  Probe* rigProbe;
  Probe* boneProbe;
};

TEST_F(LiveCopyTest, ALiveCopyCarriesFieldsAndPointsInsideReferencesAtTheCopies) {
  Node* copy = Instantiate(*rig);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetName(), "Rig(Clone)");
  EXPECT_EQ(journal.Take(), (Lines{"rig.OnCreate"})) << "disabled: created, not enabled; the inactive child waits";
  auto* panel = dynamic_cast<PanelTransform*>(&copy->GetTransform());
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->width, 320.f);
  EXPECT_EQ(copy->GetTag(), "Player");
  EXPECT_EQ(copy->GetLayer(), 3);
  // The original has no parent and neither has the copy, so the local position (4, 5, 6) is also
  // the world position.
  EXPECT_EQ(copy->GetTransform().GetPosition(), glm::vec3(4, 5, 6));

  auto* probe = copy->GetComponent<Probe>();
  EXPECT_NE(probe, rigProbe);
  EXPECT_FALSE(probe->IsEnabled());
  EXPECT_EQ(probe->speed, 7.5f);
  EXPECT_EQ(probe->settings, rigProbe->settings);
  Node* copiedBone = copy->FindChild("Bone");
  ASSERT_TRUE(copiedBone);
  EXPECT_FALSE(copiedBone->ActiveSelf());
  EXPECT_EQ(probe->target.Get(), copiedBone);
  EXPECT_EQ(probe->buddy.Get(), copiedBone->GetComponent<Probe>());
  EXPECT_EQ(probe->others[0].Get(), outside) << "a reference outside the copy keeps its target";
  EXPECT_EQ(probe->prefab, rigProbe->prefab);
  EXPECT_EQ(copy->GetComponent<Marker>()->value, 42);

  // The source may be a node inside a tree, not just a root. The copy goes under the parent given
  // here and not beside the original.
  Node* under = Instantiate(*bone, outside);
  EXPECT_EQ(under->GetParent(), outside);
  EXPECT_EQ(under->GetName(), "Bone(Clone)");
}

TEST_F(LiveCopyTest, AWrittenTemplateReadsBackAsTheSameTree) {
  // Two siblings of one name: the second is reachable only by id.
  Node* twin = world.CreateNode("Bone", rig);
  auto* twinProbe = twin->AddComponent<Probe>();
  twinProbe->label = "twin";
  // Both children are called Bone, so the path "Rig/Bone" would lead to the first one. The writer
  // has to give the twin an id for this reference to survive.
  rigProbe->target = Ref<Node>(std::static_pointer_cast<Node>(twin->shared_from_this()));

  FieldReport report;
  auto document = SceneFile::WriteTemplate(*rig, report);
  ASSERT_TRUE(document);
  // A reference out of the tree is not an error: the document is still written, and the report
  // names the field and the element that were lost.
  EXPECT_EQ(report.warnings, (Lines{"node 'Rig', component Probe, field 'others[0]': refers outside the written "
                                    "tree; written as none"}));
  // Goes through text rather than handing the JSON object over, so that the written form itself is
  // shown to be readable.
  auto read = Template::FromJson(nlohmann::json::parse(document->dump()), "written");
  ASSERT_TRUE(read);
  Node* copy = Instantiate(*read);
  ASSERT_EQ(copy->GetChildCount(), 2);
  auto* probe = copy->GetComponent<Probe>();
  EXPECT_EQ(probe->target.Get(), copy->GetChild(1)) << "the twin, not the first Bone";
  EXPECT_EQ(probe->buddy.Get(), copy->GetChild(0)->GetComponent<Probe>());
  // The list keeps its element; only the target is gone, because it was written as none.
  EXPECT_FALSE(probe->others[0]);
  EXPECT_EQ(static_cast<PanelTransform&>(copy->GetTransform()).width, 320.f);

  // Under the original's name (paths start with the root's name), the copy writes the same document.
  copy->SetName("Rig");
  FieldReport again;
  auto rewritten = SceneFile::WriteTemplate(*copy, again);
  ASSERT_TRUE(rewritten);
  // Compares whole documents, so a field, an id or an ordering that changed on the way through
  // reading and copying would show here.
  EXPECT_EQ(*rewritten, *document);
}

TEST_F(LiveCopyTest, ComponentsOfUnregisteredTypesCannotBeCopied) {
  // Placed on the inactive child, not on the root, to show that the whole tree is examined before
  // anything is created. The two remaining roots are the fixture's World and Rig.
  bone->AddComponent<Unlisted>();
  EXPECT_EQ(Instantiate(*rig), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[Templates] copy of '/Rig': node 'Rig/Bone': the component "
                                                     "type engine::testing::Unlisted is not registered"));
  EXPECT_EQ(world.GetRootNodes(true).size(), 2u) << "nothing was created";
}

}  // namespace
}  // namespace engine::testing
