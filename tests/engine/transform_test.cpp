/*
 * Checks the transform arithmetic, the parent and sibling operations, and the points where a
 * derived transform can step in. World values come from the parent chain and are cached, so
 * several tests read a position, change something above it and read again. Two small derived types
 * cover extension: one replaces the local matrix, the other records the hooks it receives. Most
 * expected values come from a quarter turn about y, which takes +z to +x.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/transform.h"
#include "glm_matchers.h"
#include "recorder.h"

namespace engine::testing {
namespace {

struct TransformTest : EngineFixture, ::testing::Test {
  Transform& Make(const char* name, Node* parent = nullptr) { return world.CreateNode(name, parent)->GetTransform(); }
};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
  Transform& parent = Make("Parent");
  Transform& child = Make("Child", &parent.GetNode());
  parent.SetPosition({10.f, 0.f, 0.f});
  parent.SetLocalEulerAngles({0.f, 90.f, 0.f});
  parent.SetLocalScale({2.f, 2.f, 2.f});
  child.SetLocalPosition({0.f, 0.f, 1.f});
  // The child's (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by 10, giving x =
  // 12.
  EXPECT_THAT(child.GetPosition(), Near(glm::vec3(12.f, 0.f, 0.f)));
  EXPECT_THAT(child.Forward(), Near(glm::vec3(1.f, 0.f, 0.f)));
  EXPECT_THAT(child.GetLossyScale(), Near(glm::vec3(2.f)));

  // Moving the parent again reaches the cached child.
  parent.SetPosition({0.f, 5.f, 0.f});
  EXPECT_THAT(child.GetPosition(), Near(glm::vec3(2.f, 5.f, 0.f)));

  const glm::vec3 p{1.f, 2.f, 3.f};
  EXPECT_THAT(child.InverseTransformPoint(child.TransformPoint(p)), Near(p));
  // Directions ignore scale and vectors keep it, so under the parent's scale of 2 the same forward
  // axis gives length 1 here and length 2 on the next line.
  EXPECT_THAT(child.TransformDirection(kForward), Near(glm::vec3(1.f, 0.f, 0.f)));
  EXPECT_THAT(child.TransformVector(kForward), Near(glm::vec3(2.f, 0.f, 0.f)));
  EXPECT_THAT(child.InverseTransformDirection(glm::vec3(1.f, 0.f, 0.f)), Near(kForward));
  EXPECT_THAT(child.InverseTransformVector(glm::vec3(2.f, 0.f, 0.f)), Near(kForward));

  child.SetPosition({0.f, 0.f, 0.f});
  EXPECT_THAT(child.GetPosition(), Near(glm::vec3(0.f)));
  // glm takes w first, so this is the identity rotation. Set as a world rotation, it has to cancel
  // the parent's quarter turn.
  child.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  EXPECT_THAT(child.Forward(), Near(kForward));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
  Transform& parent = Make("Parent");
  parent.SetPosition({10.f, 0.f, 0.f});
  parent.SetLocalEulerAngles({0.f, 90.f, 0.f});
  for (const bool keep : {true, false}) {
    Transform& child = Make(keep ? "Kept" : "Local");
    child.SetPosition({1.f, 2.f, 3.f});
    child.SetParent(&parent, keep);
    if (keep) {
      EXPECT_THAT(child.GetPosition(), Near(glm::vec3(1.f, 2.f, 3.f)));
      EXPECT_THAT(child.Forward(), Near(kForward));
    } else {
      EXPECT_THAT(child.GetLocalPosition(), Near(glm::vec3(1.f, 2.f, 3.f)));
      // With the local values kept, the quarter turn maps (1, 2, 3) to (3, 2, -1), and the
      // parent's position adds 10 to x.
      EXPECT_THAT(child.GetPosition(), Near(glm::vec3(13.f, 2.f, -1.f)));
    }
    // Back to the root keeps the pose it had under the parent.
    const glm::vec3 world = child.GetPosition();
    // Without a second argument SetParent keeps the world pose, which both passes of the loop rely
    // on here.
    child.SetParent(nullptr);
    EXPECT_THAT(child.GetPosition(), Near(world));
  }
}

TEST_F(TransformTest, LookAtAimsForwardAtTheTarget) {
  Transform& eye = Make("Eye");
  Transform& target = Make("Target");
  eye.SetPosition({0.f, 0.f, 0.f});
  target.SetPosition({5.f, 0.f, 0.f});
  eye.LookAt(target);
  EXPECT_THAT(eye.Forward(), Near(glm::vec3(1.f, 0.f, 0.f)));
  EXPECT_THAT(eye.Up(), Near(kUp));
  // The aim is now parallel to the up axis, so a basis built from a cross product of the two would
  // collapse to zero length.
  eye.LookAt(glm::vec3(0.f, 10.f, 0.f));
  EXPECT_THAT(eye.Forward(), Near(kUp)) << "straight up still works";
  const glm::quat before = eye.GetRotation();
  // The distance to the target is zero and gives no direction. The comparison below is exact,
  // because the rotation must be left alone and not recomputed.
  eye.LookAt(eye.GetPosition());
  EXPECT_EQ(eye.GetRotation(), before) << "looking at itself changes nothing";
}

TEST_F(TransformTest, SiblingIndicesReorderChildrenAndRoots) {
  Transform& parent = Make("Parent");
  Transform& a = Make("A", &parent.GetNode());
  Transform& b = Make("B", &parent.GetNode());
  Transform& c = Make("C", &parent.GetNode());
  // The order becomes C, A, B, which puts A at index 1.
  c.SetAsFirstSibling();
  EXPECT_EQ(parent.GetChild(0), &c);
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  // An index past the end is limited to the last place, so the order becomes C, B, A and B sits at
  // 1.
  a.SetSiblingIndex(99);
  EXPECT_EQ(parent.GetChild(2), &a);
  EXPECT_EQ(b.GetSiblingIndex(), 1);
  EXPECT_EQ(parent.Find("B"), &b);
  EXPECT_TRUE(b.IsChildOf(parent));

  Transform& other = Make("Other");
  // Nodes without a parent are siblings too, and their order is that of the world's root list.
  other.SetAsFirstSibling();
  EXPECT_EQ(world.GetRootNodes().front(), &other.GetNode());
  EXPECT_THROW(parent.GetChild(3), std::out_of_range);
}

// A stand-in transform placed by its own rule: the local position plus an offset it controls.
struct OffsetTransform : Transform {
  glm::vec3 offset{0.f};
  int parentChanges = 0;
  void SetOffset(const glm::vec3& value) {
    offset = value;
    // The base class cannot see a change to offset. Without this call, cached world values here
    // and in the children would stay as they were.
    MarkDirty();
  }

 protected:
  glm::mat4 LocalMatrix() const override {
    // Takes the place of the usual local matrix and leaves out rotation and scale, so only
    // translation reaches the children.
    return glm::translate(glm::mat4(1.f), GetLocalPosition() + offset);
  }
  void OnParentChanged() override { ++parentChanges; }
};

TEST_F(TransformTest, AStandInTransformPlacesItsNodeAndItsChildren) {
  Node* panel = world.CreateNode<OffsetTransform>("Panel");
  auto* rect = dynamic_cast<OffsetTransform*>(&panel->GetTransform());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(panel->GetComponent<OffsetTransform>(), rect);
  Transform& child = Make("Child", panel);
  child.SetLocalPosition({1.f, 0.f, 0.f});
  // Reading the child after this first offset fills its cache, so the second offset tests that the
  // cached value is thrown away.
  rect->SetOffset({0.f, 5.f, 0.f});
  EXPECT_THAT(child.GetPosition(), Near(glm::vec3(1.f, 5.f, 0.f)));
  rect->SetOffset({0.f, 7.f, 0.f});
  EXPECT_THAT(child.GetPosition(), Near(glm::vec3(1.f, 7.f, 0.f))) << "marking dirty reaches cached children";

  Transform& holder = Make("Holder");
  rect->SetParent(&holder, false);
  rect->SetParent(nullptr, false);
  // Attaching and detaching count once each, even though neither keeps the world pose.
  EXPECT_EQ(rect->parentChanges, 2);
}

// A stand-in transform that notes the hooks it is given.
struct HookedTransform : Transform {
  std::vector<std::string> hooks;

 protected:
  void OnParentChanged() override { hooks.push_back("Parent"); }
  void OnLocalPositionChanged() override { hooks.push_back("Position"); }
  void OnSiblingIndexChanged() override { hooks.push_back("Sibling"); }
};

TEST_F(TransformTest, AStandInTransformHearsOfPositionWritesReparentingAndReordering) {
  Transform& parent = Make("Parent");
  Transform& other = Make("Other");
  Node* node = world.CreateNode<HookedTransform>("Node", &parent.GetNode());
  // A second child is needed for the reordering steps; an only child would already be first.
  Make("Sibling", &parent.GetNode());
  auto& hooked = static_cast<HookedTransform&>(node->GetTransform());
  EXPECT_EQ(hooked.hooks, std::vector<std::string>{"Parent"}) << "creation under a parent counts";

  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> hooks;
  };
  // The steps share one node and run in this order, each starting from what the last one left.
  // Keeping the world pose rewrites the local position, so that re-parenting reports Position
  // before Parent, while keeping the local values reports Parent alone. The final step repeats the
  // reorder and must report nothing, as the node is already first.
  const Step steps[] = {
      {"local position", [&] { hooked.SetLocalPosition({1.f, 0.f, 0.f}); }, {"Position"}},
      {"world position", [&] { hooked.SetPosition({0.f, 2.f, 0.f}); }, {"Position"}},
      {"reset", [&] { hooked.ResetLocal(); }, {"Position"}},
      {"rotation only", [&] { hooked.SetLocalEulerAngles({0.f, 10.f, 0.f}); }, {}},
      {"re-parent keeping the world pose", [&] { hooked.SetParent(&other, true); }, {"Position", "Parent"}},
      {"re-parent keeping local values", [&] { hooked.SetParent(&parent, false); }, {"Parent"}},
      {"reorder", [&] { hooked.SetAsFirstSibling(); }, {"Sibling"}},
      {"reorder to where it is", [&] { hooked.SetAsFirstSibling(); }, {}},
  };
  for (const auto& step : steps) {
    // Clears the "Parent" from creation and then the hooks of the step before, so only the current
    // action is compared.
    hooked.hooks.clear();
    step.act();
    EXPECT_EQ(hooked.hooks, step.hooks) << step.what;
  }
}

}  // namespace
}  // namespace engine::testing
