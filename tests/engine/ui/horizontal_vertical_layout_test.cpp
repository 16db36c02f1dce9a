/*
 * Arranges children in rows and columns and compares their rectangles with hand-computed ones. The
 * tests set up the group, add children, run a Step so the layout takes effect, and then measure
 * each child against the group's upper-left corner. The results depend on padding, spacing, who
 * controls the size, and how leftover room is shared.
 */
#include "engine/ui/horizontal_vertical_layout.h"

#include <array>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using ::testing::ElementsAre;

class HorizontalVerticalLayoutTest : public UiTest {
 protected:
  // Children's rectangles relative to the group's top-left corner: left, top, width, height.
  struct Placed {
    float left, top, width, height;
    bool operator==(const Placed&) const = default;
  };
  // Corners 0, 1 and 2 are lower left, upper left and upper right. Screen y grows upwards, so top
  // is the group's y minus the child's. Within this fixture the name hides the engine's own
  // Layout, which has to be written in full.
  std::vector<Placed> Layout(Node* group) {
    std::array<glm::vec3, 4> g, c;
    Rt(group).GetWorldCorners(g);
    std::vector<Placed> out;
    for (int i = 0; i < group->GetChildCount(); ++i) {
      Rt(group->GetChild(i)).GetWorldCorners(c);
      out.push_back({c[1].x - g[1].x, g[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y});
    }
    return out;
  }
};


TEST_F(HorizontalVerticalLayoutTest, ARowPlacesItsChildrenBySizeExpansionAndAlignment) {
  auto texture = std::make_shared<Texture>("Atlas", 256, 256);
  auto big = Sprite::Create("Big", texture, {{0, 0}, {64, 64}});
  // Same 64-pixel picture, but at 200 pixels per unit its preferred size is 32 x 32, half that of
  // the other sprite.
  auto small = Sprite::Create("Small", texture, {{0, 0}, {64, 64}}, {0.5f, 0.5f}, 200.f);

  struct Case {
    const char* name;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    Alignment alignment;
    std::vector<Placed> expected;
  };
  // Padding leaves 290 x 80 inside the row. In the middle case the children take 50 + 10 + 30 =
  // 90, so they start at 5 + (290 - 90) / 2 = 105, and each is centred in height by itself: 10 +
  // (80 - 20) / 2 = 40. With expanded cells the spare 200 gives each cell 100 more, so the second
  // starts at 5 + 150 + 10 = 165 while the children keep their sizes.
  const Case cases[] = {
      {"own sizes from the upper left", false, false, false, false, Alignment::UpperLeft,
       {{5, 10, 50, 20}, {65, 10, 30, 40}}},
      {"own sizes in the middle", false, false, false, false, Alignment::MiddleCenter,
       {{105, 40, 50, 20}, {165, 30, 30, 40}}},
      {"expanded cells, own sizes", false, false, true, false, Alignment::UpperLeft,
       {{5, 10, 50, 20}, {165, 10, 30, 40}}},
      // Preferred widths 64 and 32, then the 184 left over shared equally.
      {"expanded and controlled", true, true, true, true, Alignment::UpperLeft, {{5, 10, 156, 80}, {171, 10, 124, 80}}},
      {"controlled to the pictures' sizes", true, true, false, false, Alignment::UpperLeft,
       {{5, 10, 64, 64}, {79, 10, 32, 32}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* row = Box("Row", canvasNode, 0, 0, 300, 100);
    auto* layout = row->AddComponent<HorizontalLayout>();
    layout->SetPadding({5, 5, 10, 10});
    layout->SetSpacing(10.f);
    layout->SetChildControlWidth(c.controlWidth);
    layout->SetChildControlHeight(c.controlHeight);
    layout->SetChildForceExpandWidth(c.expandWidth);
    layout->SetChildForceExpandHeight(c.expandHeight);
    layout->SetChildAlignment(c.alignment);
    Node* a = Box("A", row, 0, 0, 50, 20);
    Node* b = Box("B", row, 0, 0, 30, 40);
    a->AddComponent<Image>()->SetSprite(big);
    b->AddComponent<Image>()->SetSprite(small);
    Step();
    EXPECT_EQ(Layout(row), c.expected);
    // Removes the row and its children, so that the next case starts with an empty canvas.
    world.DestroyImmediate(*row);
  }
}

TEST_F(HorizontalVerticalLayoutTest, AColumnSharesItsHeightAmongExpandedChildren) {
  Node* column = Box("Column", canvasNode, 0, 0, 100, 300);
  auto* layout = column->AddComponent<VerticalLayout>();
  layout->SetChildControlHeight(true);
  layout->SetChildControlWidth(true);
  layout->SetSpacing(6.f);
  for (int i = 0; i < 3; ++i) Box("Item", column, 0, 0, 10, 10);
  Step();
  // Two gaps of 6 leave 288 of the 300, or 96 each, and the tops are 96 + 6 = 102 apart. The
  // boxes' own height of 10 plays no part.
  EXPECT_EQ(Layout(column), (std::vector<Placed>{{0, 0, 100, 96}, {0, 102, 100, 96}, {0, 204, 100, 96}}));
  // Only the two gaps count, 2 x 6 = 12. The flexible size of 3 is one share for each expanded
  // child.
  EXPECT_FLOAT_EQ(engine::ui::Layout::GetPreferredSize(Rt(column), 1), 12.f) << "no child asks for height";
  EXPECT_FLOAT_EQ(engine::ui::Layout::GetFlexibleSize(Rt(column), 1), 3.f);
}

}  // namespace
}  // namespace engine::ui::testing
