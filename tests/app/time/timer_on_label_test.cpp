/*
 * Checks how a countdown label turns the span between its target time and the injected clock into
 * text, first on bare spans and then through engine frames.
 */
#include "app/time/timer_on_label.h"

#include <gtest/gtest.h>

#include "core/di/scene_object_builder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/time.h"
#include "time_fixture.h"

namespace app {
namespace {

using testing::Utc;

TEST(TimerOnLabelTest, FormatsHoursMinutesSecondsDroppingDaysAndSigningNegatives) {
  struct Case {
    core::TimeSpan span;
    const char* text;
  };
  // Each part carries its own sign, so minus 1 minute 5 seconds reads "00:-01:-05".
  const Case cases[] = {
      {core::TimeSpan(1, 2, 3, 4), "02:03:04"},
      {core::TimeSpan(0, 0, 0, 0), "00:00:00"},
      {core::TimeSpan(0, 23, 59, 59), "23:59:59"},
      {core::TimeSpan(0, 0, -1, -5), "00:-01:-05"},
      {core::TimeSpan(-2, -3, 0, -9), "-03:00:-09"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimerOnLabel::Format(c.span), c.text);
}

TEST(TimerOnLabelTest, LabelFollowsTheInjectedClockEachFrame) {
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  core::di::SceneObjectBuilder builder;
  auto clock = std::make_shared<testing::SteppedClock>(Utc(2024, 5, 1, 10, 0, 0));
  builder.RegisterInstance<ICurrentTimeProvider>(clock);

  engine::Node* node = engine.GetWorld().CreateNode("Timer");
  auto* label = node->AddComponent<engine::ui::Text>();
  auto* timer = node->AddComponent<TimerOnLabel>();
  ASSERT_EQ(timer->CurrentTimeProvider, clock);
  // The target is 1 day, 2:03:04 ahead, and the day is dropped from the text. Engine steps don't
  // move this clock, so only the 5 second advance below changes the label.
  timer->Time = Utc(2024, 5, 2, 12, 3, 4);
  engine.Step(0.1f);
  EXPECT_EQ(label->GetText(), "02:03:04");
  clock->Advance(core::TimeSpan(0, 0, 0, 5));
  engine.Step(0.1f);
  EXPECT_EQ(label->GetText(), "02:02:59");
}

}  // namespace
}  // namespace app
