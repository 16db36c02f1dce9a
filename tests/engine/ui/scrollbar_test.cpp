/*
 * Checks how a scrollbar snaps its value to steps, when it reports a change, and how the pointer
 * sets it. The fixture collects reports in a list, so tests can tell a changed reading from a
 * repeated one. The stored value and the value read back are separate: snapping applies to the
 * reading, and changing the step count can alter it without a new input.
 */
#include "engine/ui/scrollbar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScrollbarTest : public UiTest {
 protected:
  Node* node = Box("Bar", canvasNode, 100, 100, 200, 20);
  Scrollbar* bar = node->AddComponent<Scrollbar>();
  std::vector<float> reports;

  ScrollbarTest() {
    bar->onValueChanged += [this](float v) { reports.push_back(v); };
  }
};

// With n steps the value is round(input * (n - 1)) / (n - 1). For 4 steps and 0.5 that is 1.5,
// rounded to 2, giving 2/3; for 5 steps and 0.625 it is 2.5, also rounded to 2, giving 0.5. Counts
// 0 and 1 do not snap.
TEST_F(ScrollbarTest, StepsSnapTheValueHalvesToEven) {
  struct Case {
    int steps;
    float input, value;
  };
  const Case cases[] = {
      {0, 0.3f, 0.3f},    {1, 0.3f, 0.3f},    {2, 0.5f, 0.f},     {2, 0.51f, 1.f},   {3, 0.25f, 0.f},
      {3, 0.75f, 1.f},    {5, 0.1f, 0.f},     {5, 0.125f, 0.f},   {5, 0.375f, 0.5f}, {5, 0.625f, 0.5f},
      {5, 0.9f, 1.f},     {4, 0.5f, 2.f / 3}, {5, 1.5f, 1.f},     {5, -1.f, 0.f},
  };
  for (const auto& c : cases) {
    bar->SetValueWithoutNotify(0.f);
    bar->SetNumberOfSteps(c.steps);
    bar->SetValueWithoutNotify(c.input);
    EXPECT_FLOAT_EQ(bar->GetValue(), c.value) << c.steps << " steps, " << c.input;
  }
}

TEST_F(ScrollbarTest, ItReportsExactlyWhenTheSnappedValueChanges) {
  bar->SetNumberOfSteps(5);
  bar->SetValue(0.1f);
  EXPECT_THAT(reports, IsEmpty()) << "still reads 0";
  bar->SetValue(0.2f);
  bar->SetValue(0.3f);
  EXPECT_THAT(reports, ElementsAre(0.25f));

  // Changing the steps snaps the same stored value anew.
  bar->SetNumberOfSteps(3);
  bar->SetNumberOfSteps(0);
  // The stored 0.3 snaps to 0.5 with three steps and reads as 0.3 again without steps.
  EXPECT_THAT(reports, ElementsAre(0.25f, 0.5f, 0.3f));

  reports.clear();
  bar->SetNumberOfSteps(5);
  bar->SetValue(0.f);
  bar->SetValue(0.f);
  EXPECT_THAT(reports, ElementsAre(0.25f, 0.f)) << "setting 0 reports once, when it was not 0";
}

TEST_F(ScrollbarTest, DraggingMovesTheValueThroughTheSteps) {
  node->AddComponent<Image>();
  // With a handle of no size, the value is the pointer's share of the full 200 wide track.
  bar->SetSize(0.f);
  bar->SetNumberOfSteps(3);
  UiDriver driver(engine, kFrame);
  driver.Drag({100, 110}, {300, 110}, 8);
  EXPECT_THAT(reports, ElementsAre(0.5f, 1.f));

  reports.clear();
  bar->SetDirection(SlideDirection::RightToLeft);
  // Reversed, x 120 stands for 1 - 20 / 200 = 0.9, which snaps to the 1 already held.
  driver.TapAt({120, 110});
  EXPECT_THAT(reports, IsEmpty()) << "near the left end of a reversed bar is still the top step";
  driver.TapAt({280, 110});
  EXPECT_THAT(reports, ElementsAre(0.f));
  bar->SetInteractable(false);
  driver.TapAt({120, 110});
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.f);
}

}  // namespace
}  // namespace engine::ui::testing
