// The cutting bar above the heroine: it fills over its duration, flickers its icon, then hides and reports.

#include <gtest/gtest.h>

#include <vector>

#include "collecting/cutting/plants_progress_view.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "../engine/recorder.h"

namespace collecting {
namespace {

// Builds a bar node with a slider child and a view whose completions are counted in `completed`.
// Member order matters: the slider's initialiser uses barNode as its parent, so barNode has to be
// declared first.
struct PlantsProgressTest : engine::testing::EngineFixture, ::testing::Test {
  engine::LogCapture log;
  engine::Node* barNode = engine::ui::RectTransform::CreateNode("PlantsProgress");
  engine::ui::Slider* slider = engine::ui::RectTransform::CreateNode("Bar", barNode)->AddComponent<engine::ui::Slider>();
  PlantsProgressView* view = nullptr;
  int completed = 0;

  PlantsProgressTest() {
    // The node is inactive when the view is added, so its run waits until a test has filled in
    // _states and calls SetActive(true).
    barNode->SetActive(false);
    view = barNode->AddComponent<PlantsProgressView>();
    view->_plantsProgressBar = engine::Ref<engine::ui::Slider>::FromThis(slider);
    view->CutProgressComplete() += [this] { ++completed; };
  }
};

TEST_F(PlantsProgressTest, AtAQuarterSecondAFrameTheBarReadsQuartersAndCompletesOnTheFifthStep) {
  view->_states = {"a", "b", "c"};
  std::vector<float> values;
  barNode->SetActive(true);  // the first step runs at once
  values.push_back(slider->GetValue());
  for (int frame = 0; frame < 3; ++frame) {
    engine.Step(0.25f);
    values.push_back(slider->GetValue());
  }
  EXPECT_EQ(values, (std::vector<float>{0.f, 0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(completed, 0);
  // Activation ran step one and the loop steps two to four, so this is the fifth step, at four
  // times 0.25 or one full second.
  engine.Step(0.25f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(barNode->ActiveSelf());
  for (int frame = 0; frame < 4; ++frame) engine.Step(0.25f);
  EXPECT_EQ(completed, 1);  // not resumed
  // Shown again, it runs again from the start.
  barNode->SetActive(true);
  EXPECT_EQ(slider->GetValue(), 0.f);
  for (int frame = 0; frame < 4; ++frame) engine.Step(0.25f);
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Error, "There is no image"));
}

TEST_F(PlantsProgressTest, AMissingPictureOnlyLogsAndTheBarStillCompletes) {
  view->_states = {"a", "b"};
  view->_effectTick = 0.01f;
  barNode->SetActive(true);
  // The cap of 40 frames makes a bar that never completes fail the check below instead of looping
  // for ever.
  for (int frame = 0; frame < 40 && completed == 0; ++frame) engine.Step(1.f / 30.f);
  EXPECT_EQ(completed, 1);
  int missing = 0;
  for (const auto& line : log.Lines())
    missing += line.level == engine::LogLevel::Error &&
               line.message == "There is no image for state 2 at plant progress view";
  // The icon cycles 1, 2, 0, 1, 2, ...: every third flicker has no picture.
  EXPECT_GE(missing, 8);
  // The one-second run takes about 30 frames. One flicker a frame gives 30 / 3 = 10 misses; making
  // up for each 0.01 tick would give about three times as many.
  EXPECT_LE(missing, 11);
}

}  // namespace
}  // namespace collecting
