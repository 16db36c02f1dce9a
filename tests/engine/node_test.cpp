/*
 * Exercises nodes as component containers and as a tree: lookup by type, upward and downward
 * searches, names and paths, and refused changes. All but the last test work mainly on the small
 * tree that the fixture builds, with one inactive branch to show what searches skip. Destruction
 * has two stages that several tests rely on: a destroyed object stays listed until the engine
 * steps, yet child lookup passes over it at once.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/transform.h"
#include "recorder.h"

namespace engine::testing {
namespace {

struct IClickable {
  virtual ~IClickable() = default;
};
struct Button : Behaviour, IClickable {};
struct Label : Component {};

struct NodeTest : EngineFixture, ::testing::Test {
  // Root(Button) -> [Left(Label, Button), Right(inactive: Label) -> Deep(Button)]
  Node* root = world.CreateNode("Root");
  // Members are initialised in the order they are declared, so every parent must stand above its
  // children and every node above its components.
  Node* left = world.CreateNode("Left", root);
  Node* right = world.CreateNode("Right", root);
  Node* deep = world.CreateNode("Deep", right);
  Button* rootButton = root->AddComponent<Button>();
  Label* leftLabel = left->AddComponent<Label>();
  Button* leftButton = left->AddComponent<Button>();
  Label* rightLabel = right->AddComponent<Label>();
  Button* deepButton = deep->AddComponent<Button>();

  // Runs after the whole tree exists. Deep keeps its own active flag but counts as inactive
  // through its parent.
  NodeTest() { right->SetActive(false); }
};

TEST_F(NodeTest, ComponentsKeepAddOrderWithTheTransformFirstAndAnswerInterfaces) {
  // Three, since each node starts with a Transform, here followed by the Label and the Button.
  // That is also why asking for plain Component yields the Transform.
  ASSERT_EQ(left->GetComponentCount(), 3);
  EXPECT_EQ(left->GetComponentAt(0), &left->GetTransform());
  EXPECT_EQ(left->GetComponent<Transform>(), &left->GetTransform());
  EXPECT_EQ(left->GetComponent<Component>(), &left->GetTransform());
  EXPECT_EQ(left->GetComponent<IClickable>(), static_cast<IClickable*>(leftButton));
  EXPECT_EQ(left->GetComponents<Behaviour>(), (std::vector<Behaviour*>{leftButton}));
  EXPECT_EQ(leftLabel->GetComponent<Button>(), leftButton);
  EXPECT_EQ(leftLabel->GetName(), "Left");
  EXPECT_THROW(left->GetComponentAt(3), std::out_of_range);
}

TEST_F(NodeTest, TheComponentVersionMovesWithEveryAddAndRemoval) {
  std::uint32_t seen = left->GetComponentVersion();
  // Compares with the last version seen and then stores the current one, so each call reports only
  // what happened since the call before.
  auto changed = [&] {
    const bool moved = left->GetComponentVersion() != seen;
    seen = left->GetComponentVersion();
    return moved;
  };
  left->AddComponent<Label>();
  EXPECT_TRUE(changed()) << "added";
  left->SetName("Renamed");
  left->SetActive(false);
  left->SetActive(true);
  EXPECT_FALSE(changed()) << "activation and names leave the list alone";
  world.Destroy(*leftButton);
  EXPECT_FALSE(changed()) << "pending, still listed";
  // A step of zero seconds still ends a frame, which is when the pending removal takes place.
  engine.Step(0.f);
  EXPECT_TRUE(changed()) << "removed at the end of the frame";
  world.DestroyImmediate(*leftLabel);
  EXPECT_TRUE(changed()) << "removed at once";
}

TEST_F(NodeTest, InChildrenIsSelfFirstPreOrderAndSkipsInactiveUnlessAsked) {
  EXPECT_EQ(root->GetComponentInChildren<Button>(), rootButton);
  EXPECT_EQ(root->GetComponentInChildren<Label>(), leftLabel);
  EXPECT_EQ(root->GetComponentsInChildren<Button>(), (std::vector<Button*>{rootButton, leftButton}));
  // Passing true admits inactive nodes, so Deep's button joins at the end; without it the whole
  // branch under Right is left out.
  EXPECT_EQ(root->GetComponentsInChildren<Button>(true), (std::vector<Button*>{rootButton, leftButton, deepButton}));
  EXPECT_EQ(right->GetComponentInChildren<Label>(), nullptr) << "the node itself is inactive";
  EXPECT_EQ(right->GetComponentInChildren<Label>(true), rightLabel);
}

TEST_F(NodeTest, InParentIsSelfFirstThenAncestors) {
  EXPECT_EQ(left->GetComponentInParent<Button>(), leftButton);
  EXPECT_EQ(left->GetComponentInParent<Label>(), leftLabel);
  // Right holds the only Label on the way up from Deep, and it is inactive, so it is found only
  // when inactive nodes are asked for.
  EXPECT_EQ(deep->GetComponentInParent<Label>(), nullptr);
  EXPECT_EQ(deep->GetComponentInParent<Label>(true), rightLabel);
  EXPECT_EQ(deep->GetComponentsInParent<Button>(true), (std::vector<Button*>{deepButton, rootButton}));
}

TEST_F(NodeTest, FindsChildrenByNameAndRelativePathInactiveIncluded) {
  Node* twin = world.CreateNode("Left", root);
  struct Case {
    const char* path;
    Node* expected;
  };
  // A path starts at the children and needs a name in each segment. "Deep" fails because it is a
  // grandchild, and a leading, trailing or doubled slash makes an empty segment that matches
  // nothing.
  for (const Case& c : {Case{"Left", left}, Case{"Right", right}, Case{"Right/Deep", deep}, Case{"Deep", nullptr},
                        Case{"", nullptr}, Case{"Right/", nullptr}, Case{"/Right", nullptr},
                        Case{"Right//Deep", nullptr}, Case{"Missing/Deep", nullptr}}) {
    EXPECT_EQ(root->Find(c.path), c.expected) << c.path;
  }
  EXPECT_EQ(root->FindChild("Left"), left) << "the first match wins";
  Destroy(left);
  EXPECT_EQ(root->FindChild("Left"), twin) << "a child pending destruction is skipped";
  // Left, Right and the twin are still counted; after the step only Right and the twin remain.
  EXPECT_EQ(root->GetChildCount(), 3) << "but stays in the structure until the end of the frame";
  engine.Step(0.01f);
  EXPECT_EQ(root->GetChildCount(), 2);
}

TEST_F(NodeTest, PathsAndAncestry) {
  EXPECT_EQ(deep->GetPath(), "/Root/Right/Deep");
  EXPECT_EQ(root->GetPath(), "/Root");
  EXPECT_EQ(deep->GetRoot(), root);
  EXPECT_TRUE(deep->IsChildOf(*root));
  // A node counts as its own child here, so callers that mean strict descendants must exclude it
  // themselves.
  EXPECT_TRUE(deep->IsChildOf(*deep));
  EXPECT_FALSE(root->IsChildOf(*deep));
}

TEST_F(NodeTest, BadRequestsAreLoggedAndRefused) {
  LogCapture log;
  root->SetLayer(31);
  root->SetLayer(32);
  root->SetLayer(-1);
  EXPECT_EQ(root->GetLayer(), 31);

  EXPECT_EQ(root->AddComponent(std::make_shared<Transform>()), nullptr);
  // The Label already belongs to Left, so adding it to Root is refused rather than moving it.
  auto attachedElsewhere = std::static_pointer_cast<Component>(leftLabel->shared_from_this());
  EXPECT_EQ(root->AddComponent(attachedElsewhere), nullptr);
  root->GetTransform().SetParent(&deep->GetTransform());
  EXPECT_EQ(root->GetParent(), nullptr) << "a node cannot move under its own descendant";

  Destroy(left);
  EXPECT_EQ(left->AddComponent<Label>(), nullptr);
  EXPECT_EQ(world.CreateNode("Orphan", left), nullptr);
  // Two bad layers, a second Transform, the attached Label, the parent cycle, and two additions to
  // a node pending destruction make seven. Layer 31 is the highest allowed and logs nothing.
  EXPECT_EQ(log.Count(LogLevel::Error), 7u);
}

TEST_F(NodeTest, StaticCreateUsesTheCurrentWorld) {
  Node* made = Node::Create("Made");
  EXPECT_EQ(&made->GetWorld(), &world);
  EXPECT_EQ(Node::Create("Kid", made)->GetParent(), made);
  EXPECT_EQ(made->GetTag(), "Untagged");
  made->SetTag("Player");
  EXPECT_TRUE(made->CompareTag("Player"));
}

}  // namespace
}  // namespace engine::testing
