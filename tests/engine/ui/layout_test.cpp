/*
 * Checks when the layout pass runs and where it puts children. Tests build groups of rectangles
 * under the canvas, step a frame or force an update, and compare the children's world left edges
 * or sizes with sums of widths, spacing and padding. Counting passes and moving children by hand
 * show that a settled group is left alone until something it depends on changes. Later tests
 * follow a change up through nested groups and from the screen size down to a grid.
 */
#include "engine/ui/layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/grid_layout.h"
#include "engine/ui/horizontal_vertical_layout.h"
#include "engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using ::testing::ElementsAre;

// A layout controller that only counts how often the pass places things.
class CountingController : public Behaviour, public ILayoutController {
 public:
  int horizontal = 0;
  int vertical = 0;
  void SetLayoutHorizontal() override { ++horizontal; }
  void SetLayoutVertical() override { ++vertical; }
};

// Runs an action in its late update.
class LateAction : public Behaviour {
 public:
  std::function<void()> action;

 protected:
  void LateUpdate() override { action(); }
};

// The row starts at world x 0, so left edges read directly as offsets within it. With spacing 10,
// widths 50, 30 and 20 give 0, 50 + 10 = 60 and 60 + 30 + 10 = 100.
class LayoutTest : public UiTest {
 protected:
  Node* row = Box("Row", canvasNode, 0, 0, 500, 100);
  HorizontalLayout* layout = row->AddComponent<HorizontalLayout>();

  LayoutTest() {
    // Without this the spare width of the row would be shared out among the children and the edges
    // would no longer be plain sums.
    layout->SetChildForceExpandWidth(false);
    layout->SetSpacing(10.f);
  }
  Node* Item(const std::string& name, float width) {
    Node* node = RectTransform::CreateNode(name, row);
    Rt(node).SetSizeDelta({width, 20.f});
    return node;
  }
  // Returns one entry per child in sibling order, inactive children included, so an index into the
  // result matches the child index.
  std::vector<float> Lefts() {
    std::vector<float> out;
    for (int i = 0; i < row->GetChildCount(); ++i) {
      std::array<glm::vec3, 4> corners;
      Rt(row->GetChild(i)).GetWorldCorners(corners);
      out.push_back(corners[0].x);
    }
    return out;
  }
};

TEST_F(LayoutTest, ThePassRunsAfterTheLateUpdateAndBeforeEndOfFrameWork) {
  std::vector<float> seenAtEndOfFrame;
  auto* spawner = row->AddComponent<LateAction>();
  // The child count guard makes this spawn once, however many frames run. The children appear
  // during the late update, and the hook must already see them placed in that same frame.
  spawner->action = [&] {
    if (row->GetChildCount() == 0) {
      Item("A", 50);
      Item("B", 30);
    }
  };
  engine.AddFrameHook(FramePhase::EndOfFrame, "reader", [&] { seenAtEndOfFrame = Lefts(); });
  Step();
  EXPECT_THAT(seenAtEndOfFrame, ElementsAre(0.f, 60.f));
}

TEST_F(LayoutTest, ALayoutIsRebuiltOnlyWhenSomethingItDependsOnChanged) {
  auto* counter = row->AddComponent<CountingController>();
  Node* a = Item("A", 50);
  Node* b = Item("B", 30);
  Step();
  ASSERT_THAT(Lefts(), ElementsAre(0.f, 60.f));
  // The number of passes in the first frame is not fixed by the test; it is kept as a baseline for
  // the quiet frames that follow.
  const int passes = counter->vertical;
  ASSERT_GT(passes, 0) << "a controller added after the node's parts were first looked at is found";
  Step(3);
  EXPECT_EQ(counter->vertical, passes) << "a settled layout is left alone";

  // A child moved by hand (a tween) stays where it was put until the layout has a reason to run.
  const glm::vec2 moved = Rt(a).GetAnchoredPosition() + glm::vec2(0.f, 40.f);
  Rt(a).SetAnchoredPosition(moved);
  Step();
  EXPECT_EQ(Rt(a).GetAnchoredPosition(), moved);

  struct Change {
    const char* what;
    std::function<void()> apply;
    std::vector<float> lefts;
  };
  // Filled by the first change and used by the second, so the entries have to run in the order
  // listed. Their effects add up: after the reorder the row reads C, A, B, giving 0, 20 + 10 = 30
  // and 30 + 50 + 10 = 90, and with spacing 0 it becomes 0, 20, 70.
  Node* c = nullptr;
  const Change changes[] = {
      {"a new child", [&] { c = Item("C", 20); }, {0.f, 60.f, 100.f}},
      {"a reorder", [&] { c->GetTransform().SetAsFirstSibling(); }, {0.f, 30.f, 90.f}},
      {"a child deactivated", [&] { a->SetActive(false); }, {0.f, 30.f}},
      {"a child activated", [&] { a->SetActive(true); }, {0.f, 30.f, 90.f}},
      {"a setting", [&] { layout->SetSpacing(0.f); }, {0.f, 20.f, 70.f}},
      {"a child moved away", [&] { b->SetParent(canvasNode); }, {0.f, 20.f}},
      {"the padding", [&] { layout->SetPadding({4, 0, 0, 0}); }, {4.f, 24.f}},
  };
  for (const auto& change : changes) {
    change.apply();
    Step();
    std::vector<float> lefts;
    // An inactive child takes no slot in the row, so its position is left out of the comparison.
    for (int i = 0; i < row->GetChildCount(); ++i)
      if (row->GetChild(i)->ActiveSelf()) lefts.push_back(Lefts()[static_cast<std::size_t>(i)]);
    EXPECT_EQ(lefts, change.lefts) << change.what;
  }
}

TEST_F(LayoutTest, ADisabledGroupLeavesItsChildrenAndForceUpdateLaysOutAtOnce) {
  Node* a = Item("A", 50);
  Item("B", 30);
  Canvas::ForceUpdate();
  ASSERT_THAT(Lefts(), ElementsAre(0.f, 60.f));

  layout->SetEnabled(false);
  Rt(a).SetAnchoredPosition({200.f, 0.f});
  Item("C", 10);
  Step();
  EXPECT_FLOAT_EQ(Lefts()[0], 200.f - 25.f) << "where it was put, its pivot in the middle";

  // Enabling the group is enough to mark it for layout. The forced update then also places C,
  // which was added while the group was off.
  layout->SetEnabled(true);
  Canvas::ForceUpdate();
  EXPECT_THAT(Lefts(), ElementsAre(0.f, 60.f, 100.f));
}

TEST_F(LayoutTest, NestedGroupsTakeTheirSizesFromTheirChildren) {
  // A column of rows: the column controls its rows' heights from what the rows hold.
  Node* column = Box("Column", canvasNode, 0, 100, 300, 400);
  auto* vertical = column->AddComponent<VerticalLayout>();
  vertical->SetChildControlHeight(true);
  vertical->SetChildControlWidth(true);
  // Rows keep the height their cells need, 20 and 35, instead of sharing the column's 400. Width
  // expansion stays on, so both rows become 300 wide.
  vertical->SetChildForceExpandHeight(false);
  vertical->SetSpacing(5.f);
  for (float height : {20.f, 35.f}) {
    Node* inner = RectTransform::CreateNode("Row", column);
    auto* h = inner->AddComponent<HorizontalLayout>();
    h->SetChildForceExpandWidth(false);
    h->SetChildForceExpandHeight(false);
    Node* cell = RectTransform::CreateNode("Cell", inner);
    Rt(cell).SetSizeDelta({40.f, height});
  }
  Step();
  EXPECT_EQ(Rt(column->GetChild(0)).GetRect().size, glm::vec2(300.f, 20.f));
  EXPECT_EQ(Rt(column->GetChild(1)).GetRect().size, glm::vec2(300.f, 35.f));
  // Axis 1 is the vertical one.
  EXPECT_FLOAT_EQ(Layout::GetPreferredSize(Rt(column), 1), 20.f + 5.f + 35.f);

  // A cell that grows re-lays the whole chain once its row is told.
  Node* cell = column->GetChild(1)->GetChild(0);
  Rt(cell).SetSizeDelta({40.f, 50.f});
  Layout::MarkForRebuild(Rt(column->GetChild(1)));
  Step();
  // The column sets this height, so marking the inner row must also reach the group above it.
  EXPECT_EQ(Rt(column->GetChild(1)).GetRect().size.y, 50.f);
}

TEST_F(LayoutTest, AGroupThatChangesSizeLaysOutAgain) {
  // A flexible grid stretched over the row: more width, more columns.
  Node* area = RectTransform::CreateNode("Area", canvasNode);
  Rt(area).SetAnchors({0.f, 0.f}, {1.f, 1.f});
  // The size delta is added to the stretched width: 800 - 500 = 300 at first, and 1100 - 500 = 600
  // after the screen grows.
  Rt(area).SetSizeDelta({-500.f, 0.f});
  auto* grid = area->AddComponent<GridLayout>();
  grid->SetCellSize({100.f, 100.f});
  for (int i = 0; i < 6; ++i) RectTransform::CreateNode("Cell", area);
  Step();
  // The sixth cell tells the column counts apart. With three columns it is third in the second
  // row, offset 200; with six it is last in the first row, offset 500.
  auto lastLeft = [&] {
    std::array<glm::vec3, 4> corners;
    Rt(area->GetChild(5)).GetWorldCorners(corners);
    return corners[0].x;
  };
  // The area is centred: (250, 550), three columns.
  EXPECT_FLOAT_EQ(lastLeft(), 250.f + 200.f);
  engine.GetScreen().SetSize(1100, 600);
  Step();
  // Now (250, 850): six columns, all in the first row.
  EXPECT_FLOAT_EQ(lastLeft(), 250.f + 500.f);
}

}  // namespace
}  // namespace engine::ui::testing
