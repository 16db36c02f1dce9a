/*
 * Pins down how an animation curve is sampled and edited. A table checks Evaluate against
 * hand-computed Hermite values, while two plain tests edit keys by index and derive tangents from
 * neighbouring keys. The table cases copy a few shared curve constants, so changing one constant
 * affects each case built on it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>

#include "engine/animation/animation_curve.h"

namespace engine {
namespace {

struct EvaluateCase {
  const char* label;
  AnimationCurve curve;
  float time;
  float expected;
  // gtest finds this overload through the argument's type and prints the label instead of the raw
  // bytes of the case.
  friend void PrintTo(const EvaluateCase& c, std::ostream* os) { *os << c.label; }
};

class AnimationCurveEvaluateTest : public ::testing::TestWithParam<EvaluateCase> {};

TEST_P(AnimationCurveEvaluateTest, FollowsTheHermiteSegmentsAndHoldsTheEnds) {
  const auto& c = GetParam();
  EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.label;
}

const AnimationCurve kFlatEnds{Keyframe(0.f, 0.f, 0.f, 0.f), Keyframe(1.f, 1.f, 0.f, 0.f)};
const AnimationCurve kSteepStart{Keyframe(0.f, 0.f, 0.f, 2.f), Keyframe(1.f, 1.f, 0.f, 0.f)};
// At time 0.5, s is 0.25 and the terms are 0.3125 + 0.28125 - 0.09375 = 0.5. Without multiplying
// the tangents by the width of 2 the sum would be 0.40625.
const AnimationCurve kWideSegment{Keyframe(0.f, 0.f, 0.f, 1.f), Keyframe(2.f, 2.f, 1.f, 0.f)};
const AnimationCurve kStep{Keyframe(0.f, 3.f, 0.f, std::numeric_limits<float>::infinity()), Keyframe(1.f, 5.f)};

INSTANTIATE_TEST_SUITE_P(
    Table, AnimationCurveEvaluateTest,
    ::testing::Values(
        EvaluateCase{"no keys", AnimationCurve(), 0.3f, 0.f},
        EvaluateCase{"one key", AnimationCurve({Keyframe(2.f, 7.f)}), -4.f, 7.f},
        EvaluateCase{"before the first key", kFlatEnds, -1.f, 0.f},
        EvaluateCase{"after the last key", kFlatEnds, 9.f, 1.f},
        EvaluateCase{"on a key", kFlatEnds, 1.f, 1.f},
        // 3s^2 - 2s^3 at s = 0.25.
        EvaluateCase{"flat tangents ease", kFlatEnds, 0.25f, 0.15625f},
        EvaluateCase{"flat tangents, middle", kFlatEnds, 0.5f, 0.5f},
        // h10 * 2 added: (0.25^3 - 2 * 0.25^2 + 0.25) * 2 = 0.28125.
        EvaluateCase{"steep out tangent", kSteepStart, 0.25f, 0.15625f + 0.28125f},
        // Tangents equal to the slope over a two-second segment give the straight line.
        EvaluateCase{"tangents scale with the segment width", kWideSegment, 0.5f, 0.5f},
        EvaluateCase{"linear helper", AnimationCurve::Linear(0.f, 0.f, 1.f, 2.f), 0.75f, 1.5f},
        EvaluateCase{"infinite tangent holds the left value", kStep, 0.9f, 3.f}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores here and needs unique names, so two
      // labels that differ only in punctuation would clash.
      std::string name = info.param.label;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(AnimationCurveTest, KeysStaySortedAndTimesUnique) {
  AnimationCurve curve;
  // AddKey returns the index where the key landed, so time 0 goes in front of time 1 at index 0. A
  // time already taken gives -1 and keeps the old value.
  EXPECT_EQ(curve.AddKey(1.f, 10.f), 0);
  EXPECT_EQ(curve.AddKey(0.f, 0.f), 0);
  EXPECT_EQ(curve.AddKey(0.5f, 5.f), 1);
  EXPECT_EQ(curve.AddKey(0.5f, 6.f), -1);
  ASSERT_EQ(curve.GetLength(), 3);
  EXPECT_EQ(curve.GetKey(1).value, 5.f);

  // Moving the middle key past the last re-sorts; onto another key's time is refused.
  EXPECT_EQ(curve.MoveKey(1, Keyframe(2.f, 20.f)), 2);
  // The keys now sit at 0, 1 and 2, so time 1 belongs to another key.
  EXPECT_EQ(curve.MoveKey(0, Keyframe(1.f, 0.f)), -1);
  EXPECT_EQ(curve.MoveKey(7, Keyframe(3.f, 0.f)), -1);
  EXPECT_EQ(curve.GetKey(2).time, 2.f);

  curve.RemoveKey(0);
  // Removing at a bad index is ignored, while reading one throws.
  curve.RemoveKey(9);
  EXPECT_EQ(curve.GetLength(), 2);
  EXPECT_THROW(curve.GetKey(2), std::out_of_range);

  const AnimationCurve unsorted(std::vector<Keyframe>{Keyframe(2.f, 2.f), Keyframe(0.f, 0.f)});
  EXPECT_EQ(unsorted.GetKey(0).time, 0.f);
}

TEST(AnimationCurveTest, SmoothTangentsUseTheNeighbouringSlopesTimesTheWeight) {
  // The slopes are 2 between the first two keys and 0 between the last two. An end key takes its
  // one neighbouring slope.
  AnimationCurve curve({Keyframe(0.f, 0.f), Keyframe(1.f, 2.f), Keyframe(3.f, 2.f)});
  curve.SmoothTangents(0, 1.f);
  curve.SmoothTangents(1, 1.f);
  curve.SmoothTangents(2, 1.f);
  EXPECT_EQ(curve.GetKey(0).outTangent, 2.f);
  EXPECT_EQ(curve.GetKey(0).inTangent, 2.f);
  // Mean of slope 2 on the left and 0 on the right.
  EXPECT_EQ(curve.GetKey(1).inTangent, 1.f);
  EXPECT_EQ(curve.GetKey(1).outTangent, 1.f);
  EXPECT_EQ(curve.GetKey(2).inTangent, 0.f);

  curve.SmoothTangents(1, 0.5f);
  EXPECT_EQ(curve.GetKey(1).outTangent, 0.5f);

  AnimationCurve lone({Keyframe(1.f, 4.f, 3.f, 3.f)});
  // With no neighbour there is no slope, so the old tangents of 3 are replaced by 0.
  lone.SmoothTangents(0, 1.f);
  EXPECT_EQ(lone.GetKey(0).outTangent, 0.f);
}

}  // namespace
}  // namespace engine
