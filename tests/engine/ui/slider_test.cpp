/*
 * Checks that a slider keeps its value within its limits, rounds it when asked, and reports real
 * changes. Code sets values and limits in one test, and a simulated pointer sets them in the
 * other. Reports go to a list owned by the fixture, which tests clear between stages.
 */
#include "engine/ui/slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SliderTest : public UiTest {
 protected:
  Node* node = Box("Slider", canvasNode, 100, 100, 200, 20);
  Slider* slider = node->AddComponent<Slider>();
  std::vector<float> reports;

  SliderTest() {
    slider->onValueChanged += [this](float v) { reports.push_back(v); };
  }
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndReportedOnChange) {
  slider->SetMaxValue(10.f);
  slider->SetValue(12.f);
  slider->SetValue(10.f);
  slider->SetValue(-3.f);
  // 12 is clamped to 10 and reported, the second 10 changes nothing, and -3 is clamped to 0.
  EXPECT_THAT(reports, ElementsAre(10.f, 0.f));

  reports.clear();
  slider->SetWholeNumbers(true);
  slider->SetValue(2.5f);
  slider->SetValue(3.5f);
  EXPECT_THAT(reports, ElementsAre(2.f, 4.f)) << "halves go to even";
  EXPECT_FLOAT_EQ(slider->GetNormalizedValue(), 0.4f);

  // Lowering the maximum below the value re-clamps it and says so (a tool with a smaller charge).
  reports.clear();
  slider->SetMaxValue(3.f);
  slider->SetMaxValue(3.f);
  EXPECT_THAT(reports, ElementsAre(3.f));
  slider->SetValueWithoutNotify(1.f);
  // The silent write of 1 just before makes this a real change, so the maximum of 3 is reported a
  // second time.
  slider->SetNormalizedValue(1.f);
  EXPECT_THAT(reports, ElementsAre(3.f, 3.f));

  slider->SetMinValue(3.f);
  // An empty range has no share to compute, so the reading is defined as 0.
  EXPECT_FLOAT_EQ(slider->GetNormalizedValue(), 0.f) << "equal limits";
}

TEST_F(SliderTest, APressOrDragSetsTheValueFromThePointer) {
  node->AddComponent<Image>();
  slider->SetMaxValue(100.f);
  UiDriver driver(engine, kFrame);
  driver.TapAt({150, 110});
  // (150 - 100) / 200 of the track is a quarter of 100.
  EXPECT_FLOAT_EQ(slider->GetValue(), 25.f);
  driver.Drag({150, 110}, {400, 110}, 5);
  EXPECT_FLOAT_EQ(slider->GetValue(), 100.f) << "past the end holds at the maximum";

  slider->SetDirection(SlideDirection::RightToLeft);
  driver.TapAt({150, 110});
  EXPECT_FLOAT_EQ(slider->GetValue(), 75.f);

  reports.clear();
  slider->SetInteractable(false);
  // On an interactable slider this press would change the value from 75 to 5.
  driver.TapAt({290, 110});
  EXPECT_THAT(reports, IsEmpty());
}

}  // namespace
}  // namespace engine::ui::testing
