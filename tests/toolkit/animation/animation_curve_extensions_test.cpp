/*
 * Checks the curve helpers that measure, invert and rescale a curve and that search it for the
 * times at which it takes a given value. The searches return sequences that do their work while
 * being enumerated, so the tests first copy them into vectors. InverseEvaluateIntervals yields the
 * stretches of time that contain the value, and InverseEvaluate yields single times within a
 * tolerance. Bad steps and unreachable tolerances are reported through the log, which a LogCapture
 * reads.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log.h"
#include "toolkit/animation/animation_curve_extensions.h"

namespace toolkit {
namespace {

using engine::AnimationCurve;
using engine::Keyframe;

// Enumerates the whole sequence into a vector. The element type is taken from what the iterator
// yields, without reference or const, so it serves both float and range sequences.
template <class S>
auto Collect(const S& sequence) {
  std::vector<std::remove_cvref_t<decltype(*sequence.begin())>> out;
  for (const auto& item : sequence) out.push_back(item);
  return out;
}

TEST(AnimationCurveExtensionsTest, DurationIsTheKeyRange) {
  const AnimationCurve twoKeys({Keyframe(0.5f, 1.f), Keyframe(2.f, 0.f)});
  // Last key time minus first: 2 - 0.5 = 1.5. With one key, no keys or a null curve there is no
  // range, and the result is 0.
  EXPECT_EQ(AnimationCurveExtensions::Duration(twoKeys), 1.5f);
  EXPECT_EQ(AnimationCurveExtensions::Duration(AnimationCurve({Keyframe(3.f, 1.f)})), 0.f);
  EXPECT_EQ(AnimationCurveExtensions::Duration(AnimationCurve()), 0.f);
  EXPECT_EQ(AnimationCurveExtensions::Duration(nullptr), 0.f);
}

TEST(AnimationCurveExtensionsTest, InverseSwapsTimesAndValuesWithSmoothTangents) {
  const AnimationCurve inverse = AnimationCurveExtensions::Inverse(AnimationCurve::Linear(0.f, 0.f, 1.f, 2.f));
  ASSERT_EQ(inverse.GetLength(), 2);
  // The line rises 2 per unit of time, so the inverse rises 1 / 2 = 0.5, and the key (1, 2)
  // becomes (2, 1).
  EXPECT_EQ(inverse.GetKey(0), Keyframe(0.f, 0.f, 0.5f, 0.5f));
  EXPECT_EQ(inverse.GetKey(1), Keyframe(2.f, 1.f, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(inverse.Evaluate(1.f), 0.5f);
}

TEST(AnimationCurveExtensionsTest, RerangeMapsValuesAndScalesTangents) {
  const AnimationCurve curve({Keyframe(0.f, 0.f, 1.f, 2.f), Keyframe(1.f, 0.5f, -1.f, 3.f)});
  const AnimationCurve reranged = AnimationCurveExtensions::Rerange(curve, 0.f, 1.f, 10.f, 20.f);
  ASSERT_EQ(reranged.GetLength(), 2);
  // The range grows from width 1 to width 10, so tangents are multiplied by 10 and values become
  // 10 + 10 * value: 0.5 gives 15. Key times stay as they were.
  EXPECT_EQ(reranged.GetKey(0), Keyframe(0.f, 10.f, 10.f, 20.f));
  EXPECT_EQ(reranged.GetKey(1), Keyframe(1.f, 15.f, -10.f, 30.f));
}

TEST(AnimationCurveExtensionsTest, IntervalsTestTheFirstStepAlwaysAndBoundariesTwice) {
  const AnimationCurve line = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  // 0.5 is met exactly at the boundary of [0.25, 0.5] and [0.5, 0.75].
  const auto hits = Collect(AnimationCurveExtensions::InverseEvaluateIntervals(line, 0.5f, core::FloatRange(0.f, 1.f), 0.25f));
  EXPECT_EQ(hits, (std::vector<core::FloatRange>{{0.25f, 0.5f}, {0.5f, 0.75f}}));

  // An empty range still tests its one interval; a last step is cut at the upper bound.
  EXPECT_EQ(Collect(AnimationCurveExtensions::InverseEvaluateIntervals(line, 0.f, core::FloatRange(0.f, 0.f), 0.1f)),
            (std::vector<core::FloatRange>{{0.f, 0.f}}));
  // Steps of 0.4 give [0, 0.4], [0.4, 0.8] and a last one cut from 1.2 to 1; only that one
  // contains 0.9.
  EXPECT_EQ(Collect(AnimationCurveExtensions::InverseEvaluateIntervals(line, 0.9f, core::FloatRange(0.f, 1.f), 0.4f)),
            (std::vector<core::FloatRange>{{0.8f, 1.f}}));

  engine::LogCapture log;
  // A step of 0 would never advance, so the sequence is empty and an error is logged.
  EXPECT_TRUE(Collect(AnimationCurveExtensions::InverseEvaluateIntervals(line, 0.5f, core::FloatRange(0.f, 1.f), 0.f)).empty());
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "needs a positive step"));
}

TEST(AnimationCurveExtensionsTest, InverseEvaluateFindsOneTimePerQualifyingIntervalInOrder) {
  const auto line = Collect(AnimationCurveExtensions::InverseEvaluate(AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f), 0.255f, 0.001f));
  ASSERT_EQ(line.size(), 1u);
  EXPECT_NEAR(line[0], 0.255f, 0.001f);

  // The curve climbs to 1 at time 1 and falls back to 0 at time 2, so 0.333 is met once on each
  // side of the peak.
  const AnimationCurve hill({Keyframe(0.f, 0.f, 1.f, 1.f), Keyframe(1.f, 1.f, 0.f, 0.f), Keyframe(2.f, 0.f, -1.f, -1.f)});
  const auto sequence = AnimationCurveExtensions::InverseEvaluate(hill, 0.333f, 0.0001f);
  const auto both = Collect(sequence);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_LT(both[0], 1.f);
  EXPECT_GT(both[1], 1.f);
  EXPECT_NEAR(hill.Evaluate(both[0]), 0.333f, 0.0001f);
  EXPECT_NEAR(hill.Evaluate(both[1]), 0.333f, 0.0001f);
  // The sequence is lazy and can be enumerated again.
  EXPECT_EQ(Collect(sequence), both);
}

TEST(AnimationCurveExtensionsTest, AnUnreachableToleranceEndsAtTheNarrowestIntervalWithAWarning) {
  engine::LogCapture log;
  // With a slope of 1000 and a tolerance of 0, narrowing the interval may never hit 333.3 exactly
  // in float. The search must still stop, return its best time and warn.
  const auto times = Collect(AnimationCurveExtensions::InverseEvaluate(AnimationCurve::Linear(0.f, 0.f, 1.f, 1000.f), 333.3f, 0.f));
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(times[0], 0.3333f, 0.0001f);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "could not reach the tolerance"));
}

}  // namespace
}  // namespace toolkit
