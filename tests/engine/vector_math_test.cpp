#include <gtest/gtest.h>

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
  for (const glm::vec3 angles : {glm::vec3(10.f, 20.f, 30.f), glm::vec3(350.f, 100.f, 5.f),
                                 glm::vec3(45.f, 270.f, 180.f), glm::vec3(0.f, 0.f, 0.f)}) {
    EXPECT_THAT(EulerAngles(Euler(angles)), Near(angles)) << angles.x << " " << angles.y << " " << angles.z;
  }
}

TEST(VectorMathTest, NormalisingATinyVectorGivesZero) {
  EXPECT_EQ(Normalized(glm::vec3(1e-6f, 0.f, 0.f)), glm::vec3(0.f));
  EXPECT_EQ(Normalized(glm::vec3(0.f)), glm::vec3(0.f));
  EXPECT_THAT(Normalized(glm::vec3(0.f, 3.f, 4.f)), Near(glm::vec3(0.f, 0.6f, 0.8f)));
  EXPECT_TRUE(Approximately(1.f, 1.f + 1e-7f));
  EXPECT_FALSE(Approximately(1.f, 1.0001f));
  EXPECT_TRUE(Approximately(0.f, 0.f));
}

TEST(VectorMathTest, LookRotationTurnsForwardOntoTheDirection) {
  EXPECT_THAT(LookRotation(glm::vec3(0.f, 0.f, -2.f)) * kForward, Near(glm::vec3(0.f, 0.f, -1.f)));
  EXPECT_THAT(LookRotation(glm::vec3(1.f, 0.f, 0.f)) * kUp, Near(kUp));
  EXPECT_THAT(LookRotation(glm::vec3(0.f, 1.f, 0.f)) * kForward, Near(kUp)) << "forward parallel to up";
  EXPECT_EQ(LookRotation(glm::vec3(0.f)), glm::quat(1.f, 0.f, 0.f, 0.f));
}

}  // namespace
}  // namespace engine::testing
