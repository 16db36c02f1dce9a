#include "engine/vector_smoothing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(VectorSmoothingTest, SmoothDampTakesTheCriticallyDampedStepAndClampsSpeedAndOvershoot) {
  // omega 2, x 0.2, decay 1 / 1.22108.
  glm::vec3 velocity{0.f};
  glm::vec3 p = SmoothDamp({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, velocity, 1.f, 0.1f);
  EXPECT_NEAR(p.x, 0.0172635f, 1e-6f);
  EXPECT_NEAR(velocity.x, 0.3275789f, 1e-6f);
  EXPECT_EQ(p.y, 0.f);
  // The change is clamped to maxSpeed * smoothTime = 2 of the 10 to go.
  velocity = glm::vec3(0.f);
  p = SmoothDamp({0.f, 0.f, 0.f}, {10.f, 0.f, 0.f}, velocity, 1.f, 0.1f, 2.f);
  EXPECT_NEAR(p.x, 0.0345270f, 1e-5f);
  EXPECT_NEAR(velocity.x, 0.6551577f, 1e-5f);
  // A fast step that would pass the target stops on it.
  velocity = glm::vec3(50.f, 0.f, 0.f);
  p = SmoothDamp({0.9f, 0.f, 0.f}, {1.f, 0.f, 0.f}, velocity, 0.07f, 0.1f);
  EXPECT_EQ(p, glm::vec3(1.f, 0.f, 0.f));
  EXPECT_EQ(velocity, glm::vec3(0.f));
}

TEST(VectorSmoothingTest, InverseLerpLerpAndPlaneProjection) {
  EXPECT_FLOAT_EQ(InverseLerp(1.f, 0.f, 0.25f), 0.75f);
  EXPECT_FLOAT_EQ(InverseLerp(0.f, -1.f, -0.5f), 0.5f);
  EXPECT_FLOAT_EQ(InverseLerp(2.f, 2.f, 5.f), 0.f);
  EXPECT_FLOAT_EQ(InverseLerp(0.f, 1.f, 3.f), 1.f);
  EXPECT_EQ(Lerp({0.f, 2.f, 4.f}, {2.f, 4.f, 8.f}, 0.5f), glm::vec3(1.f, 3.f, 6.f));
  EXPECT_EQ(Lerp({0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, 2.f), glm::vec3(2.f, 0.f, 0.f));
  // Not normalised, and the normal's length does not matter.
  EXPECT_EQ(ProjectOnPlane({3.f, 4.f, 5.f}, {0.f, 2.f, 0.f}), glm::vec3(3.f, 0.f, 5.f));
  EXPECT_EQ(ProjectOnPlane({1.f, 1.f, 0.f}, {1.f, 1.f, 0.f}), glm::vec3(0.f));
  EXPECT_EQ(ProjectOnPlane({1.f, 2.f, 3.f}, glm::vec3(0.f)), glm::vec3(1.f, 2.f, 3.f));
}

}  // namespace
}  // namespace engine
