/*
 * Pins down the conventions of the vector, rotation, angle and plane helpers with values that can
 * be worked out by hand. Rotations are checked by turning an axis and comparing the resulting
 * vector, so a test does not depend on which of the two quaternions for a rotation comes back. The
 * edge cases are zero vectors, opposite directions, parallel rays and factors outside 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/vector_math.h"
#include "glm_matchers.h"

namespace engine::testing {
namespace {

TEST(VectorMathTest, EulerAnglesTurnZThenXThenY) {
  EXPECT_THAT(Euler(0.f, 90.f, 0.f) * kForward, Near(glm::vec3(1.f, 0.f, 0.f)));
  EXPECT_THAT(Euler(90.f, 0.f, 0.f) * kForward, Near(glm::vec3(0.f, -1.f, 0.f)));
  EXPECT_THAT(Euler(0.f, 0.f, 90.f) * kRight, Near(glm::vec3(0.f, 1.f, 0.f)));
  // Z first, then X, then Y: +X goes to +Y under Z, stays under X (90 about X maps +Y to +Z), then +Z goes
  // to +X under Y.
  EXPECT_THAT(Euler(90.f, 90.f, 90.f) * kRight, Near(glm::vec3(1.f, 0.f, 0.f)));
  // Angles must come back in the form they went in: 350 stays 350 and does not turn into -10. The
  // X angles here keep away from 90 and 270, where Y and Z turn about the same axis and cannot be
  // told apart.
  for (const glm::vec3 angles : {glm::vec3(10.f, 20.f, 30.f), glm::vec3(350.f, 100.f, 5.f),
                                 glm::vec3(45.f, 270.f, 180.f), glm::vec3(0.f, 0.f, 0.f)}) {
    EXPECT_THAT(EulerAngles(Euler(angles)), Near(angles)) << angles.x << " " << angles.y << " " << angles.z;
  }
}

TEST(VectorMathTest, NormalisingATinyVectorGivesZero) {
  // A length of 1e-6 already counts as zero, so a caller gets a zero vector and not a direction
  // made of rounding noise.
  EXPECT_EQ(Normalized(glm::vec3(1e-6f, 0.f, 0.f)), glm::vec3(0.f));
  EXPECT_EQ(Normalized(glm::vec3(0.f)), glm::vec3(0.f));
  EXPECT_THAT(Normalized(glm::vec3(0.f, 3.f, 4.f)), Near(glm::vec3(0.f, 0.6f, 0.8f)));
  // 1 + 1e-7 rounds to the next float above 1, the smallest difference there can be at this size.
  EXPECT_TRUE(Approximately(1.f, 1.f + 1e-7f));
  EXPECT_FALSE(Approximately(1.f, 1.0001f));
  EXPECT_TRUE(Approximately(0.f, 0.f));
}

TEST(VectorMathTest, LookRotationTurnsForwardOntoTheDirection) {
  EXPECT_THAT(LookRotation(glm::vec3(0.f, 0.f, -2.f)) * kForward, Near(glm::vec3(0.f, 0.f, -1.f)));
  EXPECT_THAT(LookRotation(glm::vec3(1.f, 0.f, 0.f)) * kUp, Near(kUp));
  EXPECT_THAT(LookRotation(glm::vec3(0.f, 1.f, 0.f)) * kForward, Near(kUp)) << "forward parallel to up";
  // No direction gives the identity; glm's constructor takes w first.
  EXPECT_EQ(LookRotation(glm::vec3(0.f)), glm::quat(1.f, 0.f, 0.f, 0.f));
}

TEST(VectorMathTest, SlerpVecTurnsTheDirectionByAngleAndChangesTheLengthLinearly) {
  struct Case {
    const char* label;
    glm::vec3 from, to;
    float t;
    glm::vec3 expected;
  };
  const float h = std::sqrt(0.5f);
  // In the first case the length goes from 2 to 4, so it is 3 half way, and the direction is at 45
  // degrees: 3 * sqrt(0.5) on both X and Z. In the second, 1 + 0.25 * (3 - 1) = 1.5.
  const Case cases[] = {
      {"half way round a quarter turn", {2.f, 0.f, 0.f}, {0.f, 0.f, 4.f}, 0.5f, {3.f * h, 0.f, 3.f * h}},
      {"same direction: lengths only", {0.f, 1.f, 0.f}, {0.f, 3.f, 0.f}, 0.25f, {0.f, 1.5f, 0.f}},
      {"from the origin: a straight line", {0.f, 0.f, 0.f}, {0.f, 0.f, 8.f}, 0.5f, {0.f, 0.f, 4.f}},
      {"t above 1 is the end", {1.f, 2.f, 3.f}, {-3.f, 2.f, 1.f}, 1.7f, {-3.f, 2.f, 1.f}},
      {"t below 0 is the start", {1.f, 2.f, 3.f}, {-3.f, 2.f, 1.f}, -0.5f, {1.f, 2.f, 3.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const glm::vec3 result = SlerpVec(c.from, c.to, c.t);
    EXPECT_THAT(result, Near(c.expected));
  }
  // The opposite case turns at right angles to the start, whatever the axis chosen.
  const glm::vec3 halfway = SlerpVec({0.f, 0.f, 2.f}, {0.f, 0.f, -2.f}, 0.5f);
  // Many axes would do for a half turn, so only the length and the right angle to Z are fixed, not
  // X or Y.
  EXPECT_NEAR(glm::length(halfway), 2.f, 1e-5f);
  EXPECT_NEAR(halfway.z, 0.f, 1e-5f);
}

TEST(VectorMathTest, AnglesRepeatAndTakeTheShorterWay) {
  struct Case {
    float current, target, delta;
  };
  // Results lie above -180 and up to 180: half a turn is +180 in both directions, 0 to 270 is -90,
  // and whole turns drop out, as in -720 to 45.
  const Case cases[] = {
      {0.f, 90.f, 90.f},    {0.f, 270.f, -90.f}, {350.f, 10.f, 20.f}, {10.f, 350.f, -20.f},
      {0.f, 180.f, 180.f},  {180.f, 0.f, 180.f}, {-720.f, 45.f, 45.f}, {90.f, 90.f, 0.f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(DeltaAngle(c.current, c.target), c.delta) << c.current << " " << c.target;
  EXPECT_FLOAT_EQ(Repeat(370.f, 360.f), 10.f);
  // Unlike std::fmod, which would keep the sign and give -30.
  EXPECT_FLOAT_EQ(Repeat(-30.f, 360.f), 330.f);
  EXPECT_FLOAT_EQ(Repeat(2.5f, 1.f), 0.5f);
  EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0.f);
  EXPECT_FLOAT_EQ(Clamp01(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(Clamp01(3.f), 1.f);
}

TEST(VectorMathTest, NLerpMixesRotationsTheShorterWayAndNormalises) {
  const glm::quat start = Euler(0.f, 0.f, 0.f);
  const glm::quat quarter = Euler(0.f, 90.f, 0.f);
  // Half way between 0 and 90 degrees about up is 45 degrees (the mixed quaternion, normalised).
  EXPECT_THAT(NLerp(start, quarter, 0.5f) * kForward, Near(glm::vec3(std::sqrt(0.5f), 0.f, std::sqrt(0.5f))));
  // A plain mix of two unit quaternions is shorter than 1, so this fails if the normalising is
  // dropped.
  EXPECT_NEAR(glm::length(NLerp(start, quarter, 0.3f)), 1.f, 1e-6f);
  // -q is the same rotation: the shorter way does not swing round through the other side.
  EXPECT_THAT(NLerp(start, -quarter, 0.5f) * kForward, Near(glm::vec3(std::sqrt(0.5f), 0.f, std::sqrt(0.5f))));
  EXPECT_THAT(NLerp(start, quarter, 2.f) * kForward, Near(kRight)) << "t is clamped";
  EXPECT_THAT(NLerp(start, quarter, -1.f) * kForward, Near(kForward));
}

TEST(VectorMathTest, APlaneRaycastGivesTheSignedDistanceAlongTheRay) {
  const Plane ground(kUp, glm::vec3(0.f, 2.f, 0.f));
  // The plane stores minus the dot product of its normal and a point on it, here -(1 * 2).
  EXPECT_FLOAT_EQ(ground.distance, -2.f);
  float enter = -1.f;
  EXPECT_TRUE(ground.Raycast(Ray({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}), enter));
  EXPECT_FLOAT_EQ(enter, 8.f);
  // A slanted ray travels farther: 8 / cos(45 degrees).
  EXPECT_TRUE(ground.Raycast(Ray({0.f, 10.f, 0.f}, {1.f, -1.f, 0.f}), enter));
  EXPECT_NEAR(enter, 8.f * std::sqrt(2.f), 1e-4f);
  // Pointing away: the plane lies behind, at a negative distance.
  EXPECT_FALSE(ground.Raycast(Ray({0.f, 10.f, 0.f}, {0.f, 1.f, 0.f}), enter));
  EXPECT_FLOAT_EQ(enter, -8.f);
  EXPECT_FALSE(ground.Raycast(Ray({0.f, 10.f, 0.f}, {1.f, 0.f, 0.f}), enter)) << "parallel";
  // The parallel case must overwrite enter, which still holds -8 from the ray before.
  EXPECT_EQ(enter, 0.f);
  // The ray normalises its direction: 2 along (0, 0, 5) moves Z from 3 to 5, not to 13.
  EXPECT_THAT(Ray({1.f, 2.f, 3.f}, {0.f, 0.f, 5.f}).GetPoint(2.f), Near(glm::vec3(1.f, 2.f, 5.f)));
}

}  // namespace
}  // namespace engine::testing
