/*
 * Checks how a scroll area maps a 0 to 1 position onto its content's anchored position, and how
 * dragging moves that content. The fixture puts 900 high content in a 300 high viewport, which
 * leaves 600 to scroll. Tests set the position by code or drag with a simulated pointer, then read
 * the content's anchored position. One test replaces the fixed height with a grid's preferred
 * height, to show that a pending layout is run before the position is applied.
 */
#include "engine/ui/scroll_rect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

class ScrollRectTest : public UiTest {
 protected:
  // A 200x300 viewport at the lower-left corner of the screen, with a 900 high list hanging from its top.
  Node* viewport = Box("Viewport", canvasNode, 0, 0, 200, 300);
  Node* content = RectTransform::CreateNode("Content", viewport);
  ScrollRect* scroll = viewport->AddComponent<ScrollRect>();

  ScrollRectTest() {
    // Gives the pointer something to hit, so that drags inside the viewport reach the scroll area.
    viewport->AddComponent<Image>();
    RectTransform& rt = Rt(content);
    // Anchors and pivot both sit on the top edge, so the anchored y equals the distance scrolled:
    // 0 shows the top and 900 - 300 = 600 shows the bottom.
    rt.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    rt.SetPivot({0.5f, 1.f});
    rt.SetSizeDelta({0.f, 900.f});
    scroll->SetContent(&rt);
  }
};

TEST_F(ScrollRectTest, NormalisedPositionsRunFromTheStartToTheEnd) {
  EXPECT_FLOAT_EQ(scroll->GetVerticalNormalized(), 1.f) << "the top shows";
  EXPECT_FLOAT_EQ(scroll->GetHorizontalNormalized(), 0.f) << "no wider than the viewport";

  struct Case {
    float set, anchoredY;
  };
  // The expected y is (1 - position) * 600, so 0.25 gives 450.
  for (const Case& c : {Case{0.f, 600.f}, Case{0.5f, 300.f}, Case{1.f, 0.f}, Case{0.25f, 450.f}}) {
    scroll->SetVerticalNormalized(c.set);
    EXPECT_FLOAT_EQ(Rt(content).GetAnchoredPosition().y, c.anchoredY) << c.set;
    EXPECT_NEAR(scroll->GetVerticalNormalized(), c.set, 1e-5f);
  }
  EXPECT_EQ(Rt(content).GetAnchoredPosition().x, 0.f);

  // A content shorter than the viewport counts as filling it, grown away from its top pivot.
  Rt(content).SetSizeDelta({0.f, 100.f});
  Rt(content).SetAnchoredPosition({0.f, 0.f});
  EXPECT_FLOAT_EQ(scroll->GetVerticalNormalized(), 0.f);
  scroll->SetVerticalNormalized(1.f);
  EXPECT_FLOAT_EQ(Rt(content).GetAnchoredPosition().y, 0.f) << "nothing to scroll";
}

TEST_F(ScrollRectTest, SettingAPositionRunsAPendingLayoutFirst) {
  // The content is the grid; its size is set from the layout's preferred height, as game code does.
  auto* grid = content->AddComponent<GridLayout>();
  grid->SetConstraint(GridLayout::Constraint::FixedColumns);
  grid->SetConstraintCount(2);
  grid->SetCellSize({100.f, 100.f});
  // Settles the empty grid first, so the pending layout checked below comes from the new cells.
  Step();
  for (int i = 0; i < 12; ++i) RectTransform::CreateNode("Cell", content);
  scroll->SetVerticalNormalized(0.f);
  EXPECT_FALSE(UiSystem::Of(engine).HasPendingLayout());
  // Twelve cells in two columns make six rows of 100, a preferred height of 600. The position is
  // set again because the scroll range depends on this size.
  Rt(content).SetSizeDelta({0.f, Layout::GetPreferredSize(Rt(content), 1)});
  scroll->SetVerticalNormalized(0.f);
  EXPECT_FLOAT_EQ(Rt(content).GetAnchoredPosition().y, 600.f - 300.f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsBounds) {
  UiDriver driver(engine, kFrame);
  driver.Drag({100, 100}, {130, 250}, 5);
  EXPECT_EQ(Rt(content).GetAnchoredPosition(), glm::vec2(0.f, 150.f)) << "sideways the content already fits";
  driver.Drag({100, 100}, {100, 1200}, 5);
  EXPECT_EQ(Rt(content).GetAnchoredPosition().y, 600.f) << "the bottom stops at the viewport's bottom";
  // The content starts at 600 and follows the pointer down by 250, which leaves 350.
  driver.Drag({100, 250}, {100, 0}, 5);
  EXPECT_EQ(Rt(content).GetAnchoredPosition().y, 350.f);

  scroll->SetVertical(false);
  driver.Drag({100, 250}, {100, 0}, 5);
  EXPECT_EQ(Rt(content).GetAnchoredPosition().y, 350.f);
}

}  // namespace
}  // namespace engine::ui::testing
