/*
 * Exercises a single AnimatorState without an engine or an animator. The tests write its stored
 * animator information and last update time by hand, then call Update, Enter or Leave directly.
 * Update fires the points between the last time and the current one and then stores the current
 * one, so the two fields together describe the window under test. Other tests cover how handlers
 * are compared, where a state's identity comes from, and changes made to the handler lists while
 * callbacks run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/animation/animator_state.h"

namespace toolkit {
namespace {

using Lines = std::vector<std::string>;

// One time window with the points registered on it. The points are listed out of order in places,
// because firing order is part of the check.
struct WindowCase {
  const char* label;
  bool loop;
  float start;
  float end;
  std::vector<float> points;
  // The points that fire, in firing order (a wrap's tail before its head), and how often an every-update
  // entry runs.
  std::vector<float> fired;
  int everyTick;
  // Makes GoogleTest show the label for a case instead of the raw bytes of the struct.
  friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.label; }
};

class AnimatorStateWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(AnimatorStateWindowTest, FiresThePointsThatTheNormalizedTimePassed) {
  const auto& c = GetParam();
  AnimatorState state("Base Layer.A", std::nullopt);
  std::vector<float> fired;
  int ticks = 0;
  state.AddHandlerEveryTick([&] { ++ticks; });
  // The point is captured by value, since the loop variable is gone by the time the handler runs.
  for (float point : c.points) state.AddHandler(point, [&fired, point] { fired.push_back(point); });
  state.AnimatorStateInfo.loop = c.loop;
  // These two times are the window: where the last update ended and where the animation is now.
  state.LastUpdateTime = c.start;
  state.AnimatorStateInfo.normalizedTime = c.end;
  state.Update();
  EXPECT_EQ(fired, c.fired) << c.label;
  EXPECT_EQ(ticks, c.everyTick) << c.label;
  EXPECT_EQ(state.LastUpdateTime, c.end);
}

// The window includes its start but not its end: from 0.3 to 0.6, 0.3 fires and 0.6 waits. In a
// looping state whole loops are taken off first, so 2.95 to 3.15 acts like 0.95 to 1.15. A wrap is
// handled as two windows, the tail up to 1 and the head from 0, which is why every-tick handlers
// run twice. From 0.9 to 3.2, the head ends at 0.2: 0.19 fires and 0.21 doesn't. A point at 1 or
// above never fires in a loop.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorStateWindowTest,
    ::testing::Values(
        WindowCase{"once: start fires, end waits", false, 0.3f, 0.6f, {0.3f, 0.5f, 0.6f, 0.1f}, {0.3f, 0.5f}, 1},
        WindowCase{"once: points past one fire past one", false, 0.9f, 1.4f, {0.95f, 1.2f, 0.1f}, {0.95f, 1.2f}, 1},
        WindowCase{"loop: a wrap fires the tail and the head", true, 0.95f, 1.15f, {0.1f, 0.5f, 0.97f}, {0.97f, 0.1f}, 2},
        WindowCase{"loop: skipped loops are lost", true, 0.9f, 3.2f, {0.1f, 0.5f, 0.95f, 0.19f, 0.21f, 1.f},
                   {0.95f, 0.1f, 0.19f}, 2},
        WindowCase{"loop: a later loop is shifted down", true, 2.95f, 3.15f, {0.1f, 0.96f, 0.5f}, {0.96f, 0.1f}, 2},
        WindowCase{"loop: inside a later loop", true, 1.5f, 1.7f, {0.6f, 1.6f, 0.4f}, {0.6f}, 1},
        WindowCase{"loop: no wrap", true, 0.2f, 0.8f, {0.5f, 1.f}, {0.5f}, 1},
        WindowCase{"restarted: the time went back", false, 0.8f, 0.1f, {0.05f, 0.9f}, {}, 1}));

TEST(AnimatorStateTest, RegistrationsCompareHandlersByIdentity) {
  struct Target {
    int calls = 0;
    void OnTick() { ++calls; }
  } target;
  const AnimatorState::Action tick = engine::MakeDelegate(&target, &Target::OnTick);
  AnimatorState state("Base Layer.A", std::nullopt);
  EXPECT_EQ(state.FullPathHash, engine::StringToHash("Base Layer.A"));
  // Without a tag the hash is -1.
  EXPECT_EQ(state.TagHash, -1);

  state.AddEnterHandler(tick);
  EXPECT_FALSE(state.HasHandler(tick));
  state.AddHandler(0.5f, tick);
  // This delegate is built separately but has the same object and method as tick, so the two
  // compare equal. The single RemoveHandler below therefore removes both the timed and the
  // every-tick entry.
  state.AddHandlerEveryTick(engine::MakeDelegate(&target, &Target::OnTick));
  EXPECT_TRUE(state.HasHandler(tick));
  state.RemoveHandler(tick);
  EXPECT_FALSE(state.HasHandler(tick));

  state.Enter();
  EXPECT_EQ(target.calls, 1);
  state.RemoveEnterHandler(tick);
  state.Enter();
  EXPECT_EQ(target.calls, 1);

  state.AddLeaveHandler(tick);
  // A time other than 0 shows that Leave resets it, so that the next entry starts its window from
  // the beginning.
  state.LastUpdateTime = 0.7f;
  state.Leave();
  EXPECT_EQ(target.calls, 2);
  EXPECT_EQ(state.LastUpdateTime, 0.f);
  state.RemoveLeaveHandler(tick);
  state.Leave();
  EXPECT_EQ(target.calls, 2);
}

TEST(AnimatorStateTest, AStateMetWhilePlayingTakesItsIdentityFromTheInformation) {
  engine::AnimatorStateInfo info;
  info.fullPathHash = 42;
  info.tagHash = 7;
  info.normalizedTime = 0.5f;
  AnimatorState state(info);
  // The information carries only hashes, so the path text is a fixed placeholder while the hashes
  // identify the state.
  EXPECT_EQ(state.FullPath, "[UNKNOWN]");
  EXPECT_EQ(state.FullPathHash, 42);
  EXPECT_EQ(state.TagHash, 7);
  // The constructor takes the two hashes but doesn't store the rest: the normalized time of 0.5
  // isn't kept.
  EXPECT_EQ(state.AnimatorStateInfo, engine::AnimatorStateInfo{});
  EXPECT_TRUE(state == AnimatorState(info));
  EXPECT_EQ(state.GetHashCode(), 42);
}

TEST(AnimatorStateTest, SpeedFollowsTheCurveAtTheStoredTime) {
  AnimatorState curved("Base Layer.A", engine::AnimationCurve::Linear(0.f, 1.f, 1.f, 3.f));
  curved.AnimatorStateInfo.normalizedTime = 0.5f;
  // Half way from 1 to 3 is 2; a state without a curve reports 0.
  EXPECT_FLOAT_EQ(curved.Speed(), 2.f);
  EXPECT_EQ(AnimatorState("Base Layer.B", std::nullopt).Speed(), 0.f);
}

TEST(AnimatorStateTest, HandlersMayChangeTheStateWhileItsCallbacksRun) {
  AnimatorState state("Base Layer.A", std::nullopt);
  Lines calls;
  // Declared before it is assigned, because the lambda refers to the variable in order to remove
  // itself.
  AnimatorState::Action self;
  self = [&] {
    calls.push_back("self");
    // Removing the running handler and adding others must neither crash nor run the new ones now.
    state.RemoveHandler(self);
    // Adding eight entries is likely to make the list reallocate while it is being run, which
    // would break a loop that held on to its elements.
    for (int i = 0; i < 8; ++i) state.AddHandlerEveryTick([&] { calls.push_back("added"); });
  };
  state.AddHandlerEveryTick(self);
  state.AddEnterHandler([&] {
    calls.push_back("enter");
    for (int i = 0; i < 8; ++i) state.AddEnterHandler([&] { calls.push_back("late enter"); });
  });
  state.AnimatorStateInfo.normalizedTime = 0.5f;
  state.Update();
  EXPECT_EQ(calls, Lines{"self"});
  state.Enter();
  // One "self", one "enter" and eight "late enter" lines. Enter handlers added during Enter still
  // run in the same call, whereas handlers added during Update wait for a later one.
  EXPECT_EQ(calls.size(), 1u + 1u + 8u);
  EXPECT_EQ(calls[1], "enter");
}

}  // namespace
}  // namespace toolkit
