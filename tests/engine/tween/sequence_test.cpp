/*
 * Builds timelines from tweens, callbacks and intervals, steps the engine through them and
 * compares the order of the log lines with the values reached. Append puts a step after what is
 * already there, and Join runs a tween beside the step before it. Steps have to be added before
 * the first frame, because a started sequence refuses changes. Once a tween is inside a sequence,
 * the sequence drives it, and its own handle can neither kill nor complete it.
 */
#include "engine/tween/sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/glm_matchers.h"
#include "engine/log.h"
#include "engine/recorder.h"
#include "engine/transform.h"
#include "engine/tween/tween_manager.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

struct SequenceTest : LongFrameEngineFixture, ::testing::Test {
  TweenManager& tweens = engine.GetTweens();
  Transform& card = world.CreateNode("Card")->GetTransform();
  Lines log;

  // A tween of a plain value, linear, that writes its value to the log on every update.
  float a = 0.f, b = 0.f;
  // The lambdas hold value by reference, so it has to outlive the tween, but they copy name, which
  // may be a temporary string.
  Tween Of(float& value, const std::string& name, float end, float duration) {
    return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear)
        .OnComplete([this, name] { log.push_back(name + " done"); });
  }
  std::function<void()> Mark(const std::string& name) {
    return [this, name] { log.push_back(name); };
  }
};

// The carousel's slide: out to the right, a sibling change, back, and the end of the slide.
TEST_F(SequenceTest, AppendedStepsRunOneAfterAnother) {
  card.SetPosition({100.f, 50.f, 0.f});
  Sequence slide = tweens.NewSequence();
  slide.Append(tweens.Move(card, {460.f, 50.f, 0.f}, 0.25f).SetEase(Ease::Linear))
      .AppendCallback(Mark("depth"))
      .Append(tweens.Move(card, {100.f, 50.f, 0.f}, 0.25f).SetEase(Ease::Linear))
      .AppendCallback(Mark("idle"));
  slide.OnComplete(Mark("complete"));
  std::vector<float> xs;
  std::vector<std::size_t> logged;
  // Two frames of 0.125 s make one leg. At 0.25 s the card is at 460 and "depth" fires; at 0.5 s
  // "idle" and "complete" fire in the same frame, so the log grows from 1 to 3. The fifth frame
  // shows that nothing moves afterwards.
  for (int frame = 0; frame < 5; ++frame) {
    engine.Step(0.125f);
    xs.push_back(card.GetPosition().x);
    logged.push_back(log.size());
  }
  EXPECT_EQ(xs, (std::vector<float>{280.f, 460.f, 280.f, 100.f, 100.f}));
  EXPECT_EQ(log, (Lines{"depth", "idle", "complete"}));
  EXPECT_EQ(logged, (std::vector<std::size_t>{0, 1, 1, 3, 3})) << "each callback when the sequence reaches it";
  EXPECT_FALSE(slide.IsActive());
}

TEST_F(SequenceTest, JoinedTweensRunTogetherAndIntervalsWait) {
  Sequence s = tweens.NewSequence();
  // The joined tween starts with the first one and is longer, so it decides when the interval
  // begins: a runs from 0 to 0.5 s, b from 0 to 1 s, the wait from 1 to 1.5 s, and "after" fires
  // at 1.5 s.
  s.Append(Of(a, "a", 1.f, 0.5f)).Join(Of(b, "b", 2.f, 1.f)).AppendInterval(0.5f).AppendCallback(Mark("after"));
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  engine.Step(0.25f);
  EXPECT_EQ(a, 1.f);
  EXPECT_EQ(log, Lines{"a done"});
  engine.RunFrames(2, 0.25f);
  EXPECT_EQ(b, 2.f);
  EXPECT_EQ(log, (Lines{"a done", "b done"}));
  engine.Step(0.25f);
  EXPECT_TRUE(s.IsActive()) << "1.25 s of 1.5";
  engine.Step(0.25f);
  EXPECT_EQ(log, (Lines{"a done", "b done", "after"}));
  EXPECT_FALSE(s.IsActive());

  // A join with nothing appended starts at the beginning; callbacks at the start fire on the first frame.
  log.clear();
  a = b = 0.f;
  Sequence first = tweens.NewSequence();
  first.AppendCallback(Mark("start")).Join(Of(a, "a", 1.f, 0.5f));
  engine.Step(0.25f);
  EXPECT_EQ(log, Lines{"start"});
  EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, CompletingJumpsToTheEndInOrder) {
  card.SetPosition({0.f, 0.f, 0.f});
  Sequence s = tweens.NewSequence();
  s.Append(tweens.Move(card, {360.f, 0.f, 0.f}, 0.25f))
      .AppendCallback([this] { log.push_back("at " + std::to_string(static_cast<int>(card.GetPosition().x))); })
      .Append(tweens.MoveY(card, 10.f, 0.25f))
      .AppendCallback(Mark("end"));
  s.OnComplete(Mark("complete"));
  engine.Step(0.1f);
  // Only 0.1 s of 0.5 s has run. The remaining steps are played in order, each to its end, so the
  // callback between the two moves reads x 360 and not a position on the way.
  s.Complete();
  EXPECT_EQ(log, (Lines{"at 360", "end", "complete"}));
  EXPECT_EQ(card.GetPosition(), glm::vec3(360.f, 10.f, 0.f)) << "the second tween starts where the first ended";
  s.Complete();
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, ASequenceCompletedByOneOfItsCallbacksEndsOnce) {
  Sequence s = tweens.NewSequence();
  // The callback completes the sequence while the sequence is still inside its own update. The
  // nested call finishes b and fires OnComplete; when it returns, the interrupted update must not
  // run those steps again.
  s.Append(Of(a, "a", 1.f, 0.5f)).AppendCallback([&] { s.Complete(); }).Append(Of(b, "b", 1.f, 0.5f));
  s.OnComplete(Mark("complete"));
  engine.Step(0.5f);
  EXPECT_EQ(log, (Lines{"a done", "b done", "complete"}));
  EXPECT_EQ(b, 1.f);

  log.clear();
  Sequence killed = tweens.NewSequence();
  // The kill comes at time 0, and the four frames cover 1 s, twice the length of the tween behind
  // it.
  killed.AppendCallback([&] { killed.Kill(); }).Append(Of(a, "never", 0.f, 0.5f));
  killed.OnComplete(Mark("never"));
  engine.RunFrames(4, 0.25f);
  EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, LoopsReplayTheCallbacksOfEveryForwardPass) {
  struct Case {
    LoopType type;
    std::vector<float> values;
    Lines log;
  };
  // A pass takes two frames. At 0.5 s the restarting sequence already reads 0, the start of its
  // second pass, yet the callback at the end of the first still fires; only the last pass is seen
  // at 1. Yoyo reads 1 there and runs back to 0.
  for (const Case& c : {Case{LoopType::Restart, {0.5f, 0.f, 0.5f, 1.f}, Lines{"mid", "mid"}},
                        Case{LoopType::Yoyo, {0.5f, 1.f, 0.5f, 0.f}, Lines{"mid"}}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    a = 0.f;
    log.clear();
    Sequence s = tweens.NewSequence();
    s.Append(tweens.To([&] { return a; }, [&](float v) { a = v; }, 1.f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Mark("mid"));
    s.SetLoops(2, c.type);
    std::vector<float> values;
    for (int frame = 0; frame < 4; ++frame) {
      engine.Step(0.25f);
      values.push_back(a);
    }
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(log, c.log) << "callbacks stay silent on a backward pass";
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(SequenceTest, OnlyFreshTweensJoinAndOnlyBeforeTheStart) {
  LogCapture capture;
  Tween running = Of(a, "running", 1.f, 1.f);
  engine.Step(0.1f);
  Sequence s = tweens.NewSequence();
  s.Append(running);
  EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Error, "[Tween] Only a tween that has not started and is in no"));
  float c = 0.f;
  Tween forever = Of(c, "forever", 1.f, 1.f).SetLoops(-1);
  s.Append(forever);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Tween] A tween that loops for ever can't be part of a sequence"));
  s.Append(s);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Tween] A sequence can't contain itself"));

  Tween inner = Of(b, "inner", 1.f, 0.5f);
  s.Append(inner);
  // These calls only log warnings: inner stays active and goes on with its sequence.
  inner.Kill();
  inner.Complete();
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[Tween] A tween inside a sequence is killed with its sequence"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[Tween] A tween inside a sequence is completed by its sequence"));
  EXPECT_TRUE(inner.IsActive());
  Sequence other = tweens.NewSequence();
  other.Append(inner);
  engine.Step(0.1f);
  s.AppendInterval(1.f);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Tween] A sequence can't change once it has started or ended"));
  // With the frame above, this makes 0.5 s, the whole length of inner.
  engine.RunFrames(4, 0.1f);
  EXPECT_EQ(b, 1.f) << "driven by its first sequence only";
  EXPECT_FALSE(inner.IsActive()) << "ends with its sequence";
  EXPECT_EQ(tweens.ActiveCount(), 2u) << "the running tween and the endless one";
}

TEST_F(SequenceTest, ASequenceInsideASequence) {
  Sequence inner = tweens.NewSequence();
  inner.Append(Of(a, "a", 1.f, 0.5f)).AppendCallback(Mark("inner end"));
  Sequence outer = tweens.NewSequence();
  // The nested sequence fills the first 0.5 s as one step, with its own callback at its end, so
  // "inner end" comes before b has run.
  outer.AppendCallback(Mark("outer start")).Append(inner).Append(Of(b, "b", 1.f, 0.5f));
  outer.OnComplete(Mark("outer end"));
  engine.RunFrames(4, 0.25f);
  EXPECT_EQ(log, (Lines{"outer start", "a done", "inner end", "b done", "outer end"}));
  EXPECT_FALSE(inner.IsActive());
}

}  // namespace
}  // namespace engine::testing
