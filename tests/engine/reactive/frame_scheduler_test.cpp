/*
 * Steps the engine by fixed deltas and compares the frames in which timers, intervals and frame
 * waits call their subscribers. At and Record write lines such as "timer@9" to the fixture's
 * journal, and Take hands over what has gathered since the last call. The timers run on scaled
 * game time, and an interval ticks at most once per frame, however long the frame was.
 */
#include "engine/reactive/frame_scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/recorder.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

struct ObservablesTest : EngineFixture, ::testing::Test {
  std::string At(const std::string& what) const { return what + "@" + std::to_string(engine.GetTime().frameCount); }
  // The frame number is taken when the value or completion arrives, not when subscribing. Callers
  // may drop the returned Subscription: that doesn't end it, as the frame wait test relies on.
  template <class T>
  Subscription Record(const std::shared_ptr<Observable<T>>& source, const std::string& name) {
    return source->Subscribe([this, name](const T&) { journal.Add(At(name)); }, nullptr,
                             [this, name] { journal.Add(At(name + " done")); });
  }
};

TEST_F(ObservablesTest, TimersFireOnGameTimeOfSteppedFrames) {
  Subscription timer = Record(Observables::Timer(0.5f), "timer");
  Subscription past = Record(Observables::Timer(-3.f), "past");
  engine.Step(0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"past@1", "past done@1"})) << "a due time in the past fires at once";
  engine.SetTimeScale(0.5f);
  engine.RunFrames(7, 0.1f);  // 0.1 + 7 * 0.05 s = 0.45 s
  EXPECT_TRUE(journal.Take().empty());
  // The eighth scaled step brings the time from 0.45 to the due 0.5 s, in frame 1 + 7 + 1 = 9.
  engine.Step(0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"timer@9", "timer done@9"}));
  EXPECT_TRUE(timer.IsDisposed()) << "ends with its one tick";
  EXPECT_EQ(engine.GetScheduler().PendingCount(), 0u);
}

TEST_F(ObservablesTest, AnIntervalTicksEveryPeriodUntilDisposed) {
  std::vector<std::int64_t> ticks;
  std::vector<int> frames;
  Subscription interval = Observables::Interval(0.3f)->Subscribe([&](const std::int64_t& n) {
    ticks.push_back(n);
    frames.push_back(engine.GetTime().frameCount);
  });
  engine.RunFrames(9, 0.1f);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(frames, (std::vector<int>{3, 6, 9})) << "the first tick one period after subscribing";
  engine.Step(1.f);  // 1.9 s: one tick, not three
  engine.RunFrames(3, 0.1f);
  // The ticks due at 1.2 and 1.5 s are dropped, but the schedule keeps to multiples of 0.3: the
  // next one is due at 2.1 s, in frame 12, not one period after the long frame.
  EXPECT_EQ(frames, (std::vector<int>{3, 6, 9, 10, 12}));
  interval.Dispose();
  engine.RunFrames(10, 0.1f);
  EXPECT_EQ(ticks.size(), 5u);

  LogCapture log;
  // A period of zero is refused: the subscription has already ended when it is returned, and an
  // error is logged.
  EXPECT_TRUE(Observables::Interval(0.f)->Subscribe([](const std::int64_t&) {}).IsDisposed());
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[Observables] An interval needs a period > 0"));
}

TEST_F(ObservablesTest, AForegroundIntervalCountsNoBackgroundTimeAndAtMostOnePeriodPerFrame) {
  std::vector<int> frames;
  Subscription interval = Observables::ForegroundInterval(0.3f)->Subscribe(
      [&](const std::int64_t&) { frames.push_back(engine.GetTime().frameCount); });
  engine.RunFrames(3, 0.1f);
  EXPECT_EQ(frames, (std::vector<int>{3})) << "the first tick one period after subscribing";

  // A long frame in the foreground adds one period at most: one tick, and the rest is not carried.
  engine.Step(5.f);
  EXPECT_EQ(frames, (std::vector<int>{3, 4}));
  engine.RunFrames(2, 0.1f);
  EXPECT_EQ(frames, (std::vector<int>{3, 4}));
  // Frames 5 to 7 count 0.1 each. Had the rest of the 5 s been carried over, frame 5 would have
  // ticked.
  engine.Step(0.1f);
  EXPECT_EQ(frames, (std::vector<int>{3, 4, 7}));

  // 0.2 s counted; then the background. The pause frame still counts its own delta, the frames while
  // paused and the frame that delivers the resume (however long) count nothing.
  engine.RunFrames(2, 0.1f);
  engine.GetApplication().NotifyPause(true);
  engine.Step(0.05f);
  engine.RunFrames(5, 1.f);
  engine.GetApplication().NotifyPause(false);
  engine.Step(3600.f);
  EXPECT_EQ(frames, (std::vector<int>{3, 4, 7})) << "0.25 s of foreground time since the last tick";
  // Frames 8 to 10 counted 0.1 + 0.1 + 0.05 and frames 11 to 16 nothing, so this 0.05 completes
  // the 0.3 in frame 17.
  engine.Step(0.05f);
  EXPECT_EQ(frames, (std::vector<int>{3, 4, 7, 17}));

  // A pause and a resume taken in one frame: that frame's delta was background time too.
  engine.GetApplication().NotifyPause(true);
  engine.GetApplication().NotifyPause(false);
  engine.Step(10.f);
  engine.RunFrames(2, 0.1f);
  EXPECT_EQ(frames, (std::vector<int>{3, 4, 7, 17}));
  engine.Step(0.1f);
  EXPECT_EQ(frames, (std::vector<int>{3, 4, 7, 17, 21}));

  // Scaled game time, like the other timers.
  engine.SetTimeScale(0.5f);
  // At half speed each step adds 0.05: 0.25 after frame 26, and 0.3 in frame 27.
  engine.RunFrames(5, 0.1f);
  EXPECT_EQ(frames.size(), 5u);
  engine.Step(0.1f);
  EXPECT_EQ(frames, (std::vector<int>{3, 4, 7, 17, 21, 27}));
  interval.Dispose();
  engine.RunFrames(10, 1.f);
  EXPECT_EQ(frames.size(), 6u);

  LogCapture log;
  EXPECT_TRUE(Observables::ForegroundInterval(-1.f)->Subscribe([](const std::int64_t&) {}).IsDisposed());
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[Observables] An interval needs a period > 0"));
}

TEST_F(ObservablesTest, AForegroundIntervalSubscribedMidFrameStartsCountingWithTheNextFrame) {
  std::vector<int> frames;
  Subscription interval;
  engine.AddFrameHook(FramePhase::Update, "Update", [&] {
    // Subscribed inside frame 2, whose delta must not count: frames 3 and 4 make up the 0.2 s.
    // Counting frame 2 as well would give a tick in frame 3.
    if (engine.GetTime().frameCount == 2)
      interval = Observables::ForegroundInterval(0.2f)->Subscribe(
          [&](const std::int64_t&) { frames.push_back(engine.GetTime().frameCount); });
  });
  engine.RunFrames(5, 0.1f);
  EXPECT_EQ(frames, (std::vector<int>{4}));
}

TEST_F(ObservablesTest, FrameWaitsFireInTheNextFrame) {
  engine.AddFrameHook(FramePhase::Update, "Update", [this] {
    journal.Add(At("Update"));
    if (engine.GetTime().frameCount == 1) {
      // Both waits are requested in frame 1 and must skip the rest of it. In frame 2 the first
      // arrives between Update and Layout, the second after Layout.
      Record(Observables::NextFrame(), "next frame");
      Record(Observables::EndOfNextFrame(), "end of next frame");
    }
  });
  engine.AddFrameHook(FramePhase::Layout, "Layout", [this] { journal.Add(At("Layout")); });
  engine.RunFrames(3, 0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"Update@1", "Layout@1",                                           //
                                   "Update@2", "next frame@2", "next frame done@2", "Layout@2",      //
                                   "end of next frame@2", "end of next frame done@2",                //
                                   "Update@3", "Layout@3"}));
}

TEST_F(ObservablesTest, DeliveryIsSafeAgainstWhatSubscribersDo) {
  LogCapture log;
  // Declared ahead of the first timer so that its callback can dispose it. All three timers are
  // due in the same frame, and the second must then stay silent although its turn was still to
  // come.
  Subscription second;
  Observables::Timer(0.f)->Subscribe([&](const std::int64_t&) {
    journal.Add(At("first"));
    second.Dispose();
    // Due at once, but subscribed during delivery, so it has to wait for frame 2 instead of
    // joining the round in progress.
    Record(Observables::Timer(0.f), "chained");
    // The exception is logged and must not keep the third timer from firing.
    throw std::runtime_error("subscriber failed");
  });
  second = Record(Observables::Timer(0.f), "second");
  Subscription third = Record(Observables::Timer(0.f), "third");
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(journal.Take(), (Lines{"first@1", "third@1", "third done@1", "chained@2", "chained done@2"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Observables] Exception in a subscriber: subscriber failed"));

  // Disposed inside its value callback: no completion.
  Subscription self;
  self = Observables::NextFrame()->Subscribe([&](const Unit&) { self.Dispose(); }, nullptr,
                                             [&] { journal.Add("never"); });
  engine.Step(0.1f);
  EXPECT_TRUE(journal.Take().empty());
}

}  // namespace
}  // namespace engine::testing
