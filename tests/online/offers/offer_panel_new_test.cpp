// The HUD's offer countdown: the bar from 1 to 0 over the show, the time left, and the panel closing itself
// once the show is over.

#include <gtest/gtest.h>

#include <memory>

#include "app/scenes/time_to_string_converter.h"
#include "app/time/time_fixture.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "online/offers/offer_panel_new.h"
#include "toolkit/ui/widget_wrappers.h"

namespace online {
namespace {

// The panel reads the time from `clock`, which moves only when a test moves it. engine.Step() runs
// a frame without touching it, and this is why exact bar values can be expected.
class OfferPanelNewTest : public ::testing::Test {
 protected:
  OfferPanelNewTest() {
    engine::World& world = engine.GetWorld();
    engine::Node* node = world.CreateNode<engine::ui::RectTransform>("OfferPanel");
    panel = node->AddComponent<OfferPanelNew>();
    auto* name = world.CreateNode<engine::ui::RectTransform>("Name", node)->AddComponent<engine::ui::Text>();
    auto* timer = world.CreateNode<engine::ui::RectTransform>("Timer", node)->AddComponent<engine::ui::Text>();
    slider = world.CreateNode<engine::ui::RectTransform>("Progress", node)->AddComponent<engine::ui::Slider>();
    auto* icon = world.CreateNode<engine::ui::RectTransform>("Icon", node)->AddComponent<engine::ui::Image>();
    timerText = timer;
    auto label = [](engine::ui::Text* text) {
      auto* wrapper = text->GetNode().AddComponent<toolkit::UILabelWrapper>();
      wrapper->SetLabel(text);
      return engine::Ref<toolkit::UILabelWrapper>::FromThis(wrapper);
    };
    panel->_offerName = label(name);
    panel->_offerTimer = label(timer);
    auto* bar = slider->GetNode().AddComponent<toolkit::UIProgressBarWrapper>();
    bar->SetSlider(slider);
    panel->_offerProgress = engine::Ref<toolkit::UIProgressBarWrapper>::FromThis(bar);
    auto* picture = icon->GetNode().AddComponent<toolkit::UISpriteWrapper>();
    picture->SetImage(icon);
    panel->_offerIcon = engine::Ref<toolkit::UISpriteWrapper>::FromThis(picture);
    // Left inactive, so that an open panel later proves that InitOfferPanel() opened it.
    node->SetActive(false);
  }

  // The panel started for a show from `start` to `end` seconds around now, then one frame.
  void Run(int start, int end) {
    const core::DateTime now = clock->CurrentTimeUtc();
    // The end is passed before the start, the reverse of this helper's own parameters.
    panel->InitOfferPanel("OFFER_STARTERKIT_TITLE", now.AddSeconds(end), now.AddSeconds(start), "Hud_Offer_StarterKit",
                          nullptr, clock);
    engine.Step(1.f / 30.f);
  }

  // The wrappers report their widget missing until it is handed to them.
  engine::LogCapture log;
  // Members are destroyed in reverse order, so the log capture and the preferences outlive the
  // engine.
  engine::ScopedPreferences preferences;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 6, 1, 12));
  OfferPanelNew* panel = nullptr;
  engine::ui::Slider* slider = nullptr;
  engine::ui::Text* timerText = nullptr;
};

// The bar is the time left over the length, held between 0 and 1: 50 / 100 gives 0.5, and a show
// that starts in 10 s and ends in 20 would give 20 / 10 = 2 and is held at 1. A show of no length
// has nothing to divide by and expects 0, yet stays open because its end is still 30 s away. An
// end equal to now already counts as over.
TEST_F(OfferPanelNewTest, TheBarFollowsTheShowAndTheTimerCountsTheSecondsLeft) {
  struct Case {
    const char* name;
    int start;
    int end;
    float progress;
    bool open;
  };
  const Case cases[] = {
      {"halfway", -50, 50, 0.5f, true},
      {"just started", 0, 100, 1.f, true},
      {"a show of no length", 30, 30, 0.f, true},
      {"a clock before the start", 10, 20, 1.f, true},
      {"over before it was started", -100, -1, 0.f, false},
      {"ends now", -100, 0, 0.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No row expects 0.25, so a bar that was not written at all is noticed, also where the
    // previous row left the right value.
    slider->SetValue(0.25f);
    Run(c.start, c.end);
    EXPECT_FLOAT_EQ(slider->GetValue(), c.progress);
    EXPECT_EQ(panel->GetNode().ActiveSelf(), c.open);
    EXPECT_EQ(panel->IsEnded(), !c.open);
    if (c.open) EXPECT_EQ(timerText->GetText(), app::TimeToStringConverter::SecondsToString(c.end));
  }
}

TEST_F(OfferPanelNewTest, ThePanelClosesOnTheFrameTheShowEndsAndStaysClosed) {
  Run(-10, 10);
  ASSERT_TRUE(panel->GetNode().ActiveSelf());
  clock->AdvanceMilliseconds(10'000);
  // The clock now stands exactly on the end of the show. The panel looks at it during a frame, so
  // the closing needs this step.
  engine.Step(1.f / 30.f);
  EXPECT_FALSE(panel->GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.f);
  // A new show starts it again.
  Run(0, 60);
  EXPECT_TRUE(panel->GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(slider->GetValue(), 1.f);
}

TEST_F(OfferPanelNewTest, StopOfferClosesThePanelAndEndsTheCountdown) {
  Run(-10, 10);
  panel->StopOffer();
  // No frame is run in between: StopOffer() has to take effect at once, although 10 s of the show
  // are left.
  EXPECT_FALSE(panel->GetNode().ActiveSelf());
  EXPECT_TRUE(panel->IsEnded());
}

}  // namespace
}  // namespace online
