/*
 * Lays out fixed-size cells in a grid and checks their places, the sizes the grid reports and the
 * alignment of the whole block. Each test configures the grid, adds cells and then lets the layout
 * run, by a Step or a forced canvas update, before it reads anything. Positions are converted from
 * screen corners to column and row numbers, so expectations stay independent of pixels.
 */
#include "engine/ui/grid_layout.h"

#include <array>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/glm_matchers.h"
#include "engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using engine::testing::Near;

class GridLayoutTest : public UiTest {
 protected:
  // Spans (100, 0)..(500, 600) on the screen; its top-left corner is (100, 600).
  Node* content = Box("Content", canvasNode, 100, 0, 400, 600);
  GridLayout* grid = content->AddComponent<GridLayout>();

  // Cell plus spacing gives a pitch of 110 across and 55 down. The padding puts the first cell 5
  // from the left and 7 from the top; CellOf has these numbers built in and is valid only while
  // they are unchanged.
  GridLayoutTest() {
    grid->SetCellSize({100.f, 50.f});
    grid->SetSpacing({10.f, 5.f});
    grid->SetPadding({5, 0, 7, 0});
  }
  void AddCells(int count) {
    for (int i = 0; i < count; ++i) RectTransform::CreateNode("Cell" + std::to_string(i), content);
  }
  // The column and row of a cell, from its top-left corner.
  std::pair<float, float> CellOf(int index) {
    // Corner 1 is the upper left. The origin is 100 + 5 = 105 across and 600 - 7 = 593 up, with
    // rows counted downwards: a corner at (215, 538) gives (110 / 110, 55 / 55), column 1 of row
    // 1.
    std::array<glm::vec3, 4> corners;
    Rt(content->GetChild(index)).GetWorldCorners(corners);
    return {(corners[1].x - 105.f) / 110.f, (593.f - corners[1].y) / 55.f};
  }
};

TEST_F(GridLayoutTest, CellsFillRowsFromTheStartCorner) {
  struct Case {
    const char* name;
    GridLayout::Constraint constraint;
    int count;
    GridLayout::Corner corner;
    GridLayout::StartAxis axis;
    int cells;
    std::vector<std::pair<float, float>> expected;
  };
  using C = GridLayout::Constraint;
  using K = GridLayout::Corner;
  using A = GridLayout::StartAxis;
  // Expected pairs are column, then row from the top, in child order. From the lower left, three
  // cells in two columns need two rows: the first two fill the bottom row, 1, and the third goes
  // above it in row 0. In the flexible case 395 pixels are left after the padding; three columns
  // take 320 and four would need 430.
  const std::vector<Case> cases = {
      {"three columns", C::FixedColumns, 3, K::UpperLeft, A::Horizontal, 7,
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}},
      {"from the upper right", C::FixedColumns, 3, K::UpperRight, A::Horizontal, 4, {{2, 0}, {1, 0}, {0, 0}, {2, 1}}},
      {"from the lower left", C::FixedColumns, 2, K::LowerLeft, A::Horizontal, 3, {{0, 1}, {1, 1}, {0, 0}}},
      // Three columns hold five cells in two rows; they fill column by column.
      {"columns first", C::FixedColumns, 3, K::UpperLeft, A::Vertical, 5, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
      {"two rows", C::FixedRows, 2, K::UpperLeft, A::Horizontal, 5, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
      {"as many columns as fit", C::Flexible, 0, K::UpperLeft, A::Horizontal, 4, {{0, 0}, {1, 0}, {2, 0}, {0, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    while (content->GetChildCount() > 0) world.DestroyImmediate(*content->GetChild(0));
    grid->SetConstraint(c.constraint);
    // The flexible case has no count, so its 0 is not passed on.
    if (c.count > 0) grid->SetConstraintCount(c.count);
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    AddCells(c.cells);
    Step();
    for (int i = 0; i < c.cells; ++i) {
      EXPECT_EQ(CellOf(i), c.expected[static_cast<std::size_t>(i)]) << "cell " << i;
      EXPECT_EQ(Rt(content->GetChild(i)).GetRect().size, glm::vec2(100.f, 50.f));
      // The grid also moves its children's anchors to the parent's upper-left corner.
      EXPECT_EQ(Rt(content->GetChild(i)).GetAnchorMin(), glm::vec2(0.f, 1.f));
    }
  }
}

TEST_F(GridLayoutTest, ThePreferredSizeCountsTheRowsOfAFixedColumnGrid) {
  grid->SetConstraint(GridLayout::Constraint::FixedColumns);
  grid->SetConstraintCount(3);
  Canvas::ForceUpdate();
  EXPECT_FLOAT_EQ(Layout::GetPreferredSize(Rt(content), 1), 7.f - 5.f) << "no rows: the padding less one spacing";
  AddCells(7);
  Canvas::ForceUpdate();
  // Seven cells in three columns need three rows: 7 + 165 - 5 = 167, as the last row has no
  // spacing after it. Axis 1 is the height and axis 0 the width, where the minimum equals the
  // preferred 325.
  EXPECT_FLOAT_EQ(Layout::GetPreferredSize(Rt(content), 1), 7.f + 3 * 55.f - 5.f);
  EXPECT_FLOAT_EQ(Layout::GetPreferredSize(Rt(content), 0), 5.f + 3 * 110.f - 10.f);
  EXPECT_FLOAT_EQ(Layout::GetMinSize(Rt(content), 0), 5.f + 3 * 110.f - 10.f);
}

TEST_F(GridLayoutTest, AlignmentPlacesTheBlockOfCells) {
  grid->SetConstraint(GridLayout::Constraint::FixedColumns);
  grid->SetConstraintCount(2);
  // Clears the fixture's padding so that the block touches the corner itself.
  grid->SetPadding({});
  grid->SetChildAlignment(Alignment::LowerRight);
  AddCells(3);
  Step();
  std::array<glm::vec3, 4> corners;
  Rt(content->GetChild(0)).GetWorldCorners(corners);
  // A block of 2 x 2 cells, 210 x 105, in the lower-right corner of (100, 0)..(500, 600).
  EXPECT_THAT(corners[1], Near(glm::vec3(500.f - 210.f, 105.f, 0.f)));
}

}  // namespace
}  // namespace engine::ui::testing
