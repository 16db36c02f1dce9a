#include "toolkit/node_utils.h"

#include <gtest/gtest.h>

#include "engine/recorder.h"

namespace toolkit {
namespace {

using engine::Node;
using Names = std::vector<std::string>;

class ITagged {
 public:
  virtual ~ITagged() = default;
};
struct Tagged : engine::Component, ITagged {};
struct Plain : engine::Component {};

struct NodeUtilsTest : engine::testing::EngineFixture, ::testing::Test {
  Node* Make(const char* name, Node* parent = nullptr) { return world.CreateNode(name, parent); }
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
  EXPECT_EQ(calls, 0);

  Names seen;
  for (Node* n : walk) {
    seen.push_back(n->GetName());
    // Root's children were counted when the walk stepped below it.
    if (n->GetName() == "A") Make("Late", root);
  }
  EXPECT_EQ(seen, (Names{"Root", "A", "B"}));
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
  EXPECT_EQ(interfaces, (std::vector<ITagged*>{t1, t2, t3}));
  std::vector<Plain*> plain;
  for (Plain* p : NodeUtils::FindComponentsInScene<Plain>()) plain.push_back(p);
  EXPECT_EQ(plain.size(), 1u);
  EXPECT_TRUE(NodeUtils::FindComponentsInScene<engine::Behaviour>().begin() == std::default_sentinel);
}

}  // namespace
}  // namespace toolkit
