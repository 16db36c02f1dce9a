/*
 * Checks helpers that change one coordinate, reset or reparent a transform, walk its children,
 * search by name or tag and build scene paths. Each test builds a small node tree in the fixture's
 * world. The search tests compare transforms by address, so equal names in different places are
 * told apart. Child order follows creation order, and several expectations depend on it.
 */
#include "toolkit/transform_extensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/glm_matchers.h"
#include "engine/recorder.h"
#include "engine/vector_math.h"

namespace toolkit {
namespace {

using engine::Node;
using engine::Transform;
using engine::testing::Near;

struct TransformExtensionsTest : engine::testing::EngineFixture, ::testing::Test {
  Node* Make(const char* name, Node* parent = nullptr) { return world.CreateNode(name, parent); }
  Transform& T(Node* n) { return n->GetTransform(); }
};

TEST_F(TransformExtensionsTest, SingleCoordinatesChangeOnlyThatCoordinate) {
  Node* parent = Make("Parent");
  Node* child = Make("Child", parent);
  T(parent).SetPosition({10.f, 0.f, 0.f});
  T(child).SetLocalPosition({1.f, 2.f, 3.f});

  TransformExtensions::SetLocalX(T(child), 5.f);
  EXPECT_EQ(T(child).GetLocalPosition(), glm::vec3(5.f, 2.f, 3.f));
  TransformExtensions::SetLocalY(T(child), 6.f);
  TransformExtensions::SetLocalZ(T(child), 7.f);
  EXPECT_EQ(T(child).GetLocalPosition(), glm::vec3(5.f, 6.f, 7.f));
  // The parent stands at x = 10, so a world x of 0 gives the child a local x of 0 - 10 = -10.
  // World values pass through the parent, so they are compared with a tolerance, while the local
  // setters above are checked exactly.
  TransformExtensions::SetWorldX(T(child), 0.f);
  EXPECT_THAT(T(child).GetPosition(), Near(glm::vec3(0.f, 6.f, 7.f)));
  EXPECT_THAT(T(child).GetLocalPosition(), Near(glm::vec3(-10.f, 6.f, 7.f)));
  TransformExtensions::SetWorldY(T(child), 1.f);
  TransformExtensions::SetWorldZ(T(child), 2.f);
  EXPECT_THAT(T(child).GetPosition(), Near(glm::vec3(0.f, 1.f, 2.f)));
  TransformExtensions::SetWorldXYZ(T(child), 3.f, 4.f, 5.f);
  EXPECT_THAT(T(child).GetPosition(), Near(glm::vec3(3.f, 4.f, 5.f)));
}

TEST_F(TransformExtensionsTest, ResetAndReparentKeepingTheLocalPose) {
  Node* parent = Make("Parent");
  Node* child = Make("Child");
  T(parent).SetPosition({10.f, 0.f, 0.f});
  T(child).SetLocalPosition({1.f, 2.f, 3.f});
  T(child).SetLocalScale({2.f, 2.f, 2.f});

  TransformExtensions::Reparent(T(child), &T(parent));
  EXPECT_EQ(T(child).GetParent(), &T(parent));
  EXPECT_EQ(T(child).GetLocalPosition(), glm::vec3(1.f, 2.f, 3.f));
  // The local pose is kept, so the child jumps in the world: 10 + 1 = 11 on x.
  EXPECT_THAT(T(child).GetPosition(), Near(glm::vec3(11.f, 2.f, 3.f)));
  EXPECT_EQ(T(child).GetLocalScale(), glm::vec3(2.f));

  // With no parent the former local pose becomes the world pose.
  TransformExtensions::Reparent(T(child), nullptr);
  EXPECT_EQ(T(child).GetParent(), nullptr);
  EXPECT_THAT(T(child).GetPosition(), Near(glm::vec3(1.f, 2.f, 3.f)));

  // Position (1, 2, 3) and scale 2 are still in place; adding a rotation gives Reset something to
  // undo in all three parts. glm::quat takes w first, so (1, 0, 0, 0) below is no rotation.
  T(child).SetLocalRotation(engine::Euler(0.f, 90.f, 0.f));
  TransformExtensions::Reset(T(child));
  EXPECT_EQ(T(child).GetLocalPosition(), glm::vec3(0.f));
  EXPECT_EQ(T(child).GetLocalScale(), glm::vec3(1.f));
  EXPECT_EQ(T(child).GetLocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
}

TEST_F(TransformExtensionsTest, ChildrenAreReadLazilyAndTheCountAgainAtEveryStep) {
  Node* root = Make("Root");
  Make("A", root);
  Make("B", root);
  std::vector<std::string> names;
  for (Transform* child : TransformExtensions::GetChildren(T(root))) {
    names.push_back(child->GetNode().GetName());
    // Added in the first step only, since adding in each step would keep the loop running for
    // ever. A count taken once at the start would miss "Late".
    if (names.size() == 1) Make("Late", root);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "Late"}));
}

TEST_F(TransformExtensionsTest, FindChildByNamePrefersADirectChildThenSearchesChildZerosSubtreeFirst) {
  Node* root = Make("Root");
  Node* first = Make("First", root);
  Node* deep = Make("X", Make("Deeper", first));
  Node* second = Make("Second", root);
  Node* underSecond = Make("X", second);
  Make("Hand", Make("Arm", second));

  // The X under First lies three levels down and the one under Second two, yet the deeper one wins
  // because First's subtree is searched to its end before Second is looked at.
  EXPECT_EQ(TransformExtensions::FindChildByName(T(root), "X"), &T(deep));
  EXPECT_EQ(TransformExtensions::FindChildByName(T(second), "X"), &T(underSecond));
  // Created last, the direct child still wins, as direct children are compared before the search
  // goes down.
  Node* direct = Make("X", root);
  EXPECT_EQ(TransformExtensions::FindChildByName(T(root), "X"), &T(direct));
  // A path is tried first at each level.
  EXPECT_EQ(TransformExtensions::FindChildByName(T(root), "Arm/Hand")->GetNode().GetName(), "Hand");
  EXPECT_EQ(TransformExtensions::FindChildByName(T(root), "Missing"), nullptr);
}

TEST_F(TransformExtensionsTest, TagSearchIsDepthFirstAndSkipsInactiveSubtreesWhenAsked) {
  Node* root = Make("Root");
  Node* hidden = Make("Hidden", root);
  hidden->SetActive(false);
  Node* hiddenTagged = Make("HiddenTagged", hidden);
  hiddenTagged->SetTag("Target");
  Node* shown = Make("Shown", root);
  Node* deep = Make("Deep", shown);
  deep->SetTag("Target");
  Node* direct = Make("Direct", root);
  direct->SetTag("Target");

  struct Case {
    bool recursively, onlyActive;
    Node* expected;
  };
  // Deep wins over Direct because Shown's subtree is searched before the next sibling.
  // HiddenTagged is not switched off itself; it is skipped through its inactive parent. Without
  // recursion the untagged Hidden and Shown are passed over and Direct is found.
  const Case cases[] = {
      {true, true, deep},
      {true, false, hiddenTagged},
      {false, true, direct},
      {false, false, direct},
  };
  for (const Case& c : cases) {
    Transform* found = TransformExtensions::SearchThroughChildrenWithTag(T(root), "Target", c.recursively, c.onlyActive);
    EXPECT_EQ(found, &T(c.expected)) << c.recursively << c.onlyActive;
  }

  // The reference form leaves the result alone on a miss.
  Transform* result = &T(root);
  EXPECT_FALSE(TransformExtensions::SearchWithTagReference(T(root), "None", result, true, false));
  EXPECT_EQ(result, &T(root));
  EXPECT_EQ(TransformExtensions::SearchThroughChildrenWithTag(T(root), "None", true), nullptr);
}

TEST_F(TransformExtensionsTest, ScenePathsRunFromBelowTheStartingPoint) {
  Node* a = Make("A");
  Node* b = Make("B", a);
  Node* c = Make("C", b);
  Node* other = Make("Other");
  Node* gone = Make("Gone");
  world.Destroy(*gone);

  struct Case {
    Node* target;
    Node* start;
    const char* path;
  };
  // The starting node itself is left out: from A the path to C is "B/C".
  const Case cases[] = {
      {a, nullptr, "A"},
      {c, nullptr, "A/B/C"},
      {c, a, "B/C"},
      {c, b, "C"},
      // Not an ancestor, or destroyed: the whole path.
      {c, other, "A/B/C"},
      {c, gone, "A/B/C"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(TransformExtensions::GetScenePathForObject(T(k.target), k.start ? &T(k.start) : nullptr), k.path);
  }
}

}  // namespace
}  // namespace toolkit
