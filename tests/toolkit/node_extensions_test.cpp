/*
 * Exercises the NodeExtensions helpers on small node trees: getting or adding components, setting
 * layers, looking up children and deriving paths and template names. The fixture's Make creates
 * the nodes in the engine's world, as roots unless a parent is given. Marker and Other are empty
 * components, told apart by type alone.
 */
#include "toolkit/node_extensions.h"

#include <gtest/gtest.h>

#include "engine/recorder.h"

namespace toolkit {
namespace {

using engine::Node;

struct Marker : engine::Component {};
struct Other : engine::Component {};

struct NodeExtensionsTest : engine::testing::EngineFixture, ::testing::Test {
  Node* Make(const char* name, Node* parent = nullptr) { return world.CreateNode(name, parent); }
};

TEST_F(NodeExtensionsTest, GetOrAddComponentAddsOnlyWhenMissing) {
  Node* node = Make("Node");
  EXPECT_FALSE(NodeExtensions::HasComponent<Marker>(*node));
  Marker* added = NodeExtensions::GetOrAddComponent<Marker>(*node);
  EXPECT_TRUE(NodeExtensions::HasComponent<Marker>(*node));
  EXPECT_EQ(NodeExtensions::GetOrAddComponent<Marker>(*node), added);
  // A new node already has one component, so a second Marker would make this three.
  EXPECT_EQ(node->GetComponentCount(), 2);
}

TEST_F(NodeExtensionsTest, SetLayerRecursivelyReachesTheWholeSubtree) {
  Node* root = Make("Root");
  Node* leaf = Make("Leaf", Make("Branch", root));
  Node* inactive = Make("Inactive", root);
  // The layer must reach this node although it is inactive.
  inactive->SetActive(false);
  NodeExtensions::SetLayerRecursively(*root, 5);
  EXPECT_EQ(root->GetLayer(), 5);
  EXPECT_EQ(leaf->GetLayer(), 5);
  EXPECT_EQ(inactive->GetLayer(), 5);
}

TEST_F(NodeExtensionsTest, ChildLookupsByPathAndRecursively) {
  Node* root = Make("Root");
  Node* arm = Make("Arm", root);
  Node* hand = Make("Hand", arm);
  hand->AddComponent<Marker>();
  // Hand now lies below an inactive node, and the lookups that follow must still find it.
  arm->SetActive(false);

  EXPECT_EQ(NodeExtensions::FindChild(*root, "Arm/Hand"), hand);
  // Not a deep search.
  EXPECT_EQ(NodeExtensions::FindChild(*root, "Hand"), nullptr);
  EXPECT_EQ(NodeExtensions::FindChildRecoursively(*root, "Hand"), hand);
  EXPECT_EQ(NodeExtensions::FindComponentInChildren<Marker>(*root, "Arm/Hand", false), hand->GetComponent<Marker>());
  // Null stands for two different results: here no child has that path, while in the next check
  // the child exists but lacks the component.
  EXPECT_EQ(NodeExtensions::FindComponentInChildren<Marker>(*root, "Hand"), nullptr);
  EXPECT_EQ(NodeExtensions::FindComponentInChildren<Other>(*root, "Arm/Hand"), nullptr);
}

TEST_F(NodeExtensionsTest, ChildrenAndTheirComponents) {
  Node* root = Make("Root");
  Node* a = Make("A", root);
  Make("B", root);
  Node* c = Make("C", root);
  a->AddComponent<Marker>();
  c->AddComponent<Marker>();
  std::vector<Node*> children;
  for (Node* child : NodeExtensions::GetChildren(*root)) children.push_back(child);
  EXPECT_EQ(children.size(), 3u);
  // B has no Marker and is passed over without leaving a null entry; the others keep the order of
  // the children.
  EXPECT_EQ(NodeExtensions::GetChildrenComponents<Marker>(*root),
            (std::vector<Marker*>{a->GetComponent<Marker>(), c->GetComponent<Marker>()}));
}

TEST_F(NodeExtensionsTest, PathsAndTemplateNames) {
  Node* a = Make("A");
  Node* c = Make("C", Make("B", a));
  EXPECT_EQ(NodeExtensions::GetPath(*c), "A/B/C");
  // The path starts below the given ancestor, whose own name is left out.
  EXPECT_EQ(NodeExtensions::GetPath(*c, a), "B/C");

  struct Case {
    const char* name;
    const char* templateName;
  };
  // The suffix is removed until none is left, so a double copy gives "Tree" and a name made of the
  // suffix alone becomes empty. The space before it is kept.
  const Case cases[] = {{"Tree(Clone)", "Tree"}, {"Tree(Clone)(Clone)", "Tree"}, {"Tree", "Tree"},
                        {"(Clone)", ""}, {"Big Tree (Clone)", "Big Tree "}};
  for (const Case& k : cases) EXPECT_EQ(NodeExtensions::GetTemplateName(k.name), k.templateName) << k.name;
  EXPECT_EQ(NodeExtensions::GetTemplateName(*Make("Bush(Clone)")), "Bush");
}

}  // namespace
}  // namespace toolkit
