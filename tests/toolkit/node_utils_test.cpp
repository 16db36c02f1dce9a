/*
 * Checks the NodeUtils walks, which hand out nodes or components one at a time, and its functions
 * for copying templates. The walk tests collect what a loop yields and compare both content and
 * order; some change the tree during the loop to pin down when the walk reads it. The copy tests
 * start from a template read from JSON or from a live node, and look at the copy's parent, local
 * position and name.
 */
#include "toolkit/node_utils.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/component_registry.h"
#include "engine/log.h"
#include "engine/recorder.h"
#include "engine/templates.h"
#include "engine/transform.h"

namespace toolkit {
namespace {

using engine::Node;
using Names = std::vector<std::string>;

// Not related to Component itself; Tagged joins the two, which lets a test search the scene for an
// interface instead of a component class.
class ITagged {
 public:
  virtual ~ITagged() = default;
};
struct Tagged : engine::Component, ITagged {};
struct Plain : engine::Component {};

struct NodeUtilsTest : engine::testing::EngineFixture, ::testing::Test {
  Node* Make(const char* name, Node* parent = nullptr) { return world.CreateNode(name, parent); }
  // The forwarding reference accepts both a temporary walk and a named one, and a named walk can
  // be passed again for another run.
  template <class R>
  static Names NamesOf(R&& range) {
    Names out;
    for (Node* n : range) out.push_back(n->GetName());
    return out;
  }
};

TEST_F(NodeUtilsTest, FindObjectsWalksPreOrderIgnoringActiveFlags) {
  Node* root = Make("Root");
  Node* a = Make("A", root);
  Make("A1", a);
  Node* b = Make("B", root);
  b->SetActive(false);
  Make("B1", b);

  EXPECT_EQ(NamesOf(NodeUtils::FindObjects(*root, [](Node&) { return true; })),
            (Names{"Root", "A", "A1", "B", "B1"}));
  // The predicate filters what is handed out, not where the walk goes: A is rejected, but A1 below
  // it is still reached.
  EXPECT_EQ(NamesOf(NodeUtils::FindObjects(*root, [](Node& n) { return n.GetName().size() == 2; })),
            (Names{"A1", "B1"}));
}

TEST_F(NodeUtilsTest, TheWalkIsLazyRestartsOnEveryPassAndReadsEachCountOnce) {
  Node* root = Make("Root");
  Make("A", root);
  Make("B", root);
  int calls = 0;
  auto walk = NodeUtils::FindObjects(*root, [&](Node&) {
    ++calls;
    return true;
  });
  // Building the walk calls nothing; the predicate runs only as a loop advances.
  EXPECT_EQ(calls, 0);

  Names seen;
  for (Node* n : walk) {
    seen.push_back(n->GetName());
    // Root's children were counted when the walk stepped below it.
    if (n->GetName() == "A") Make("Late", root);
  }
  EXPECT_EQ(seen, (Names{"Root", "A", "B"}));
  // A new pass counts Root's children again and now finds three.
  EXPECT_EQ(NamesOf(walk), (Names{"Root", "A", "B", "Late"}));
}

TEST_F(NodeUtilsTest, TheWalkSkipsNodesDestroyedMeanwhile) {
  Node* root = Make("Root");
  Node* a = Make("A", root);
  Node* b = Make("B", root);
  Make("B1", b);
  Names seen;
  for (Node* n : NodeUtils::FindObjects(*root, [](Node&) { return true; })) {
    seen.push_back(n->GetName());
    // B is destroyed while the walk stands on A, before it gets there, so B and B1 both drop out.
    // The current node stays alive.
    if (n == a) world.Destroy(*b);
  }
  EXPECT_EQ(seen, (Names{"Root", "A"}));
}

TEST_F(NodeUtilsTest, FindObjectsInSceneStartsAtTheActiveRootsInWorldOrder) {
  Node* first = Make("First");
  Node* hiddenRoot = Make("HiddenRoot");
  hiddenRoot->SetActive(false);
  Node* kept = Make("Kept");
  world.KeepAcrossSceneLoads(*kept);
  Node* inactiveChild = Make("InactiveChild", first);
  inactiveChild->SetActive(false);

  // Kept comes first although it was created after First. The active flag matters for roots only:
  // HiddenRoot is left out, but InactiveChild is returned because its root is active.
  EXPECT_EQ(NamesOf(NodeUtils::FindObjectsInScene([](Node&) { return true; })),
            (Names{"Kept", "First", "InactiveChild"}));
}

TEST_F(NodeUtilsTest, FindComponentsInSceneFindsClassesAndInterfaces) {
  Node* a = Make("A");
  auto* t1 = a->AddComponent<Tagged>();
  a->AddComponent<Plain>();
  auto* t2 = a->AddComponent<Tagged>();
  Node* b = Make("B", a);
  auto* t3 = b->AddComponent<Tagged>();
  Make("C");

  std::vector<ITagged*> interfaces;
  for (ITagged* t : NodeUtils::FindComponentsInScene<ITagged>()) interfaces.push_back(t);
  // Components come node by node, and within a node in the order they were added.
  EXPECT_EQ(interfaces, (std::vector<ITagged*>{t1, t2, t3}));
  std::vector<Plain*> plain;
  for (Plain* p : NodeUtils::FindComponentsInScene<Plain>()) plain.push_back(p);
  EXPECT_EQ(plain.size(), 1u);
  // None of the components here is a Behaviour, so the range is at its end from the start.
  EXPECT_TRUE(NodeUtils::FindComponentsInScene<engine::Behaviour>().begin() == std::default_sentinel);
}

struct Marked : engine::Component {};

TEST_F(NodeUtilsTest, TemplateCopiesKeepTheTemplatesLocalPoseUnderTheParent) {
  // The JSON below names its component type by this text, so the type has to be registered first.
  engine::ComponentRegistry::Register<Marked>("Marked");
  auto original = engine::Template::FromJson(
      nlohmann::json::parse(R"({"root": {"name": "Bush", "position": [1, 2, 3], "components": [{"type": "Marked"}]}})"),
      "Bush");
  ASSERT_TRUE(original);
  Node* parent = Make("Parent");
  parent->GetTransform().SetPosition({10.f, 0.f, 0.f});

  Node* copy = NodeUtils::InstantiateTemplate(*original, &parent->GetTransform());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetName(), "Bush(Clone)");
  EXPECT_EQ(copy->GetTransform().GetParent(), &parent->GetTransform());
  // The parent stands at x = 10, but the local position is still the template's own, not one
  // adjusted to keep the place in the world.
  EXPECT_EQ(copy->GetTransform().GetLocalPosition(), glm::vec3(1.f, 2.f, 3.f));
  EXPECT_EQ(NodeUtils::InstantiateTemplate(*original)->GetTransform().GetParent(), nullptr);

  // A live node as the template, given by one of its components.
  Node* live = Make("Live");
  live->GetTransform().SetPosition({4.f, 0.f, 0.f});
  Marked* marked = live->AddComponent<Marked>();
  // Given a component, the call copies its node and returns the matching component of the copy.
  Marked* copied = NodeUtils::InstantiateTemplate(*marked, &parent->GetTransform());
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, marked);
  EXPECT_EQ(copied->GetTransform().GetLocalPosition(), glm::vec3(4.f, 0.f, 0.f));
  EXPECT_EQ(NodeUtils::InstantiateTemplateAndGetComponent<Marked>(*original)->GetNode().GetName(), "Bush(Clone)");
}

TEST_F(NodeUtilsTest, ACopyWithoutTheAskedKindIsReportedAndStays) {
  Node* live = Make("Rock");
  const std::size_t roots = world.GetRootNodes().size();
  engine::LogCapture log;
  EXPECT_EQ(NodeUtils::InstantiateTemplateAndGetComponent<Marked>(*live), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't find any components of type \"Marked\" on \"Rock\"!"));
  // The copy is not taken back when the component is missing: the caller gets null, and the new
  // node remains as one more root.
  EXPECT_EQ(world.GetRootNodes().size(), roots + 1);
}

}  // namespace
}  // namespace toolkit
