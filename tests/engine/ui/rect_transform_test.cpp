/*
 * Checks the arithmetic that turns anchors, pivot, size delta and anchored position into a
 * rectangle, a local position and world corners. Most tests hang a child from a 400x300 parent
 * whose centre is at world (400, 300), change one input and compare the results with hand-computed
 * numbers. Results are read straight after the setters with no frame stepped in between, so they
 * must be current at once. The reverse direction is covered too: writing a world or local
 * position, an edge inset or an offset has to come back as anchored values.
 */
#include "engine/ui/rect_transform.h"

#include <array>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/glm_matchers.h"
#include "engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using engine::testing::Near;

class RectTransformTest : public UiTest {
 protected:
  // A 400x300 parent centred on the screen point (400, 300), pivot at its centre: it spans (200, 150)..(600, 450).
  Node* parent = Box("Parent", canvasNode, 0.f, 0.f, 400.f, 300.f);

  RectTransformTest() {
    // Moving the pivot keeps the anchored position, so the rectangle moves; place it afterwards.
    Rt(parent).SetPivot({0.5f, 0.5f});
    Rt(parent).SetAnchoredPosition({400.f, 300.f});
  }
};

// The first group of vectors is the input, the last two fields are the expected result. The
// rectangle is measured from the node's own pivot, the local position from the parent's pivot.
struct CornerCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect rect;
  glm::vec2 localPosition;
};

// In the inset case the size is the parent's plus the delta: 400 - 20 = 380 by 300 - 20 = 280. The
// pivot (0, 1) picks the top-left of the anchored area, (-200, 150), and adding (10, -10) gives
// (-190, 140). As the pivot is the rectangle's top-left, it spans down to y -280.
TEST_F(RectTransformTest, RectAndCornersFollowAnchorsPivotAndSize) {
  // The parent sits at world (400, 300) (its pivot, the middle of the screen) and spans (-200, -150)..(200, 150).
  const CornerCase cases[] = {
      {"point anchors in the middle", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, 20}, {{-50, -25}, {100, 50}}, {10, 20}},
      {"stretched over the parent", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {{-200, -150}, {400, 300}}, {0, 0}},
      {"stretched, inset, top-left pivot", {0, 0}, {1, 1}, {0, 1}, {-20, -20}, {10, -10}, {{0, -280}, {380, 280}}, {-190, 140}},
      {"top-right corner, pivot on it", {1, 1}, {1, 1}, {1, 1}, {50, 40}, {-10, -10}, {{-50, -40}, {50, 40}}, {190, 140}},
      {"stretched across, bottom edge", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 5}, {{-200, 0}, {400, 30}}, {0, -145}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = RectTransform::CreateNode(c.name, parent);
    RectTransform& rt = Rt(node);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(rt.GetRect(), c.rect);
    EXPECT_THAT(rt.GetLocalPosition(), Near(glm::vec3(c.localPosition, 0.f)));

    std::array<glm::vec3, 4> local, worldCorners;
    rt.GetLocalCorners(local);
    rt.GetWorldCorners(worldCorners);
    const glm::vec3 lo(c.rect.Min(), 0.f), hi(c.rect.Max(), 0.f);
    // Corners run clockwise from the lower left: lower left, upper left, upper right, lower right.
    EXPECT_THAT(local[0], Near(lo));
    EXPECT_THAT(local[1], Near(glm::vec3(lo.x, hi.y, 0.f)));
    EXPECT_THAT(local[2], Near(hi));
    EXPECT_THAT(local[3], Near(glm::vec3(hi.x, lo.y, 0.f)));
    // No scale or rotation is involved here, so a world corner is the parent's pivot plus the
    // local position plus the local corner.
    const glm::vec3 origin = glm::vec3(400.f, 300.f, 0.f) + glm::vec3(c.localPosition, 0.f);
    for (int i = 0; i < 4; ++i) EXPECT_THAT(worldCorners[i], Near(origin + local[i])) << "corner " << i;
  }
}

TEST_F(RectTransformTest, ScaleAndRotationReachTheWorldCorners) {
  Node* node = RectTransform::CreateNode("Turned", parent);
  RectTransform& rt = Rt(node);
  rt.SetSizeDelta({20.f, 10.f});
  rt.SetLocalScale({2.f, 2.f, 1.f});
  rt.SetLocalEulerAngles({0.f, 0.f, 90.f});
  std::array<glm::vec3, 4> corners;
  rt.GetWorldCorners(corners);
  // The lower-left corner (-10, -5) doubled (-20, -10), then turned a quarter about z.
  const glm::vec3 centre(400.f, 300.f, 0.f);
  // A quarter turn maps (x, y) to (-y, x), so (-20, -10) becomes (10, -20). The opposite corner
  // goes from (10, 5) to (20, 10) and then to (-10, 20).
  EXPECT_THAT(corners[0] - centre, Near(glm::vec3(10.f, -20.f, 0.f)));
  EXPECT_THAT(corners[2] - centre, Near(glm::vec3(-10.f, 20.f, 0.f)));
}

TEST_F(RectTransformTest, AChildKeepsItsAnchoredPlaceWhenTheParentResizes) {
  Node* stretched = RectTransform::CreateNode("Stretched", parent);
  Rt(stretched).SetAnchors({0.f, 0.f}, {1.f, 1.f});
  Rt(stretched).SetSizeDelta({-10.f, -10.f});
  Node* corner = RectTransform::CreateNode("Corner", stretched);
  Rt(corner).SetAnchors({1.f, 0.f}, {1.f, 0.f});
  Rt(corner).SetSizeDelta({20.f, 20.f});
  Rt(corner).SetAnchoredPosition({-15.f, 15.f});

  // The parent grows around its centred pivot, so its middle stays at (400, 300). The stretched
  // child becomes 600 - 10 = 590 by 100 - 10 = 90.
  Rt(parent).SetSizeDelta({600.f, 100.f});
  EXPECT_EQ(Rt(stretched).GetRect(), (Rect{{-295.f, -45.f}, {590.f, 90.f}})) << "the whole subtree follows at once";
  EXPECT_EQ(Rt(corner).GetAnchoredPosition(), glm::vec2(-15.f, 15.f));
  // The anchor is the lower-right corner of the stretched node, (295, -45) from the centre. Adding
  // the offset (-15, 15) puts the node at world (680, 270).
  EXPECT_THAT(corner->GetTransform().GetPosition(), Near(glm::vec3(400.f + 295.f - 15.f, 300.f - 45.f + 15.f, 0.f)));
}

TEST_F(RectTransformTest, ANewChildStartsAtItsAnchorsWhateverTheParentsPivot) {
  // The parent now spans (0, -300)..(400, 0) around its pivot.
  Rt(parent).SetPivot({0.f, 1.f});
  Node* child = RectTransform::CreateNode("Child", parent);
  EXPECT_EQ(Rt(child).GetAnchoredPosition(), glm::vec2(0.f));
  // The anchors' point is the middle of the parent, which now hangs from its top-left pivot.
  EXPECT_THAT(Rt(child).GetLocalPosition(), Near(glm::vec3(200.f, -150.f, 0.f)));
}

TEST_F(RectTransformTest, WritingThePositionMovesTheAnchoredPosition) {
  Node* child = RectTransform::CreateNode("Child", parent);
  Rt(child).SetAnchors({0.f, 0.f}, {0.f, 0.f});
  Rt(child).SetPosition({250.f, 200.f, 0.f});
  // The anchor point is the parent's lower-left corner, world (200, 150).
  EXPECT_EQ(Rt(child).GetAnchoredPosition(), glm::vec2(50.f, 50.f));
  Rt(child).SetLocalPosition(Rt(child).GetLocalPosition() + glm::vec3(0.f, 15.f, 0.f));
  EXPECT_EQ(Rt(child).GetAnchoredPosition(), glm::vec2(50.f, 65.f)) << "a tween's local move reads back";

  // Shrinking the width to 300 moves the parent's lower-left corner from (200, 150) to (250, 150).
  // The anchored (50, 65) is unchanged, so the child lands at (300, 215).
  Rt(parent).SetSizeDelta({300.f, 300.f});
  EXPECT_THAT(Rt(child).GetPosition(), Near(glm::vec3(250.f + 50.f, 200.f + 15.f, 0.f)))
      << "the written place is kept relative to the anchors afterwards";
}

TEST_F(RectTransformTest, ReparentingKeepsEitherTheAnchoredPlaceOrTheWorldPlace) {
  Node* other = Box("Other", canvasNode, 0.f, 0.f, 100.f, 100.f);
  Node* a = RectTransform::CreateNode("A", parent);
  Node* b = RectTransform::CreateNode("B", parent);
  for (Node* n : {a, b}) {
    Rt(n).SetAnchors({1.f, 1.f}, {1.f, 1.f});
    Rt(n).SetAnchoredPosition({-5.f, -5.f});
  }
  // Must be read before the move. It is the old parent's top-right corner (600, 450) less 5 on
  // both axes, (595, 445).
  const glm::vec3 worldB = Rt(b).GetPosition();

  Rt(a).SetParent(&other->GetTransform(), false);
  EXPECT_EQ(Rt(a).GetAnchoredPosition(), glm::vec2(-5.f, -5.f));
  // The new parent's top-right corner is (100, 100), and the kept offset of -5 gives 95.
  EXPECT_THAT(Rt(a).GetPosition(), Near(glm::vec3(95.f, 95.f, 0.f)));

  Rt(b).SetParent(&other->GetTransform(), true);
  EXPECT_THAT(Rt(b).GetPosition(), Near(worldB));
  // Keeping the world place means rewriting the anchored position against the new corner: (595 -
  // 100, 445 - 100) = (495, 345).
  EXPECT_EQ(Rt(b).GetAnchoredPosition(), glm::vec2(worldB.x - 100.f, worldB.y - 100.f));
}

TEST_F(RectTransformTest, EdgeAndSizeHelpers) {
  Node* child = RectTransform::CreateNode("Child", parent);
  RectTransform& rt = Rt(child);

  // The inset call replaces the anchors on that axis with the chosen edge, which is why both y
  // anchors read 1 afterwards.
  rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10.f, 40.f);
  EXPECT_EQ(rt.GetAnchorMin().y, 1.f);
  EXPECT_EQ(rt.GetAnchorMax().y, 1.f);
  EXPECT_EQ(rt.GetRect().Height(), 40.f);
  std::array<glm::vec3, 4> corners;
  rt.GetWorldCorners(corners);
  EXPECT_NEAR(corners[1].y, 450.f - 10.f, 1e-4f) << "the top edge is 10 below the parent's top";

  rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5.f, 30.f);
  rt.GetWorldCorners(corners);
  EXPECT_NEAR(corners[0].x, 200.f + 5.f, 1e-4f);
  EXPECT_NEAR(corners[3].x, 200.f + 35.f, 1e-4f);

  rt.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.f);
  EXPECT_EQ(rt.GetRect().Width(), 100.f);
  // With stretched anchors the delta is the wanted width less the parent's: 100 - 400 = -300.
  EXPECT_EQ(rt.GetSizeDelta().x, -300.f);

  rt.SetPivot({0.f, 0.f});
  rt.SetOffsetMin({10.f, 20.f});
  rt.SetOffsetMax({-30.f, -40.f});
  EXPECT_EQ(rt.GetOffsetMin(), glm::vec2(10.f, 20.f));
  EXPECT_EQ(rt.GetOffsetMax(), glm::vec2(-30.f, -40.f));
  // Offsets are measured from the anchor corners: 400 - 10 - 30 = 360 wide and 300 - 20 - 40 = 240
  // high.
  EXPECT_EQ(rt.GetRect().size, glm::vec2(360.f, 240.f));
}

TEST_F(RectTransformTest, APlainParentCountsAsAZeroRectangle) {
  // This node has no rectangle of its own, so stretched anchors add nothing and the size delta
  // alone gives the 30x20 size.
  Node* plain = world.CreateNode("Plain", canvasNode);
  Node* child = RectTransform::CreateNode("Child", plain);
  Rt(child).SetAnchors({0.f, 0.f}, {1.f, 1.f});
  Rt(child).SetSizeDelta({30.f, 20.f});
  EXPECT_EQ(Rt(child).GetRect(), (Rect{{-15.f, -10.f}, {30.f, 20.f}}));
  EXPECT_EQ(Rt(child).GetParentRect(), nullptr);
}

}  // namespace
}  // namespace engine::ui::testing
