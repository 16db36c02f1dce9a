#include "toolkit/vector_utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/glm_matchers.h"

namespace toolkit {
namespace {

using engine::testing::Near;

TEST(VectorUtilsTest, LinearExtrapolatesAndLinearClampDoesNot) {
  const glm::vec3 y1(0.f), y2(10.f, 20.f, 0.f);
  EXPECT_EQ(VectorUtils::Linear(1.5f, 1.f, 2.f, y1, y2), glm::vec3(5.f, 10.f, 0.f));
  EXPECT_EQ(VectorUtils::Linear(3.f, 1.f, 2.f, y1, y2), glm::vec3(20.f, 40.f, 0.f));
  EXPECT_EQ(VectorUtils::LinearClamp(3.f, 1.f, 2.f, y1, y2), y2);
  EXPECT_EQ(VectorUtils::LinearClamp(0.f, 1.f, 2.f, y1, y2), y1);
}

TEST(VectorUtilsTest, MakeByAngleTakesRadians) {
  EXPECT_THAT(VectorUtils::MakeByAngle(3.14159265f / 2.f, 2.f), Near(glm::vec2(0.f, 2.f)));
  EXPECT_EQ(VectorUtils::MakeByAngle(0.f), glm::vec2(1.f, 0.f));
}

TEST(VectorUtilsTest, TriangleAreaByHeron) {
  EXPECT_FLOAT_EQ(VectorUtils::TriangleArea({0.f, 0.f}, {4.f, 0.f}, {0.f, 3.f}), 6.f);
  const float degenerate = VectorUtils::TriangleArea({0.f, 0.f}, {1.f, 1.f}, {2.f, 2.f});
  EXPECT_TRUE(std::isnan(degenerate) || degenerate < 1e-3f);
}

TEST(VectorUtilsTest, EqualsComparesDirections) {
  struct Case {
    glm::vec3 a, b;
    float epsilon;
    bool equal;
  };
  const Case cases[] = {
      {{1.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, VectorUtils::VectorEqualityEpsilon, true},
      {{1.f, 0.f, 0.f}, {2.f, 0.01f, 0.f}, VectorUtils::VectorEqualityEpsilon, true},
      {{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, VectorUtils::VectorEqualityEpsilon, false},
      {{1.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, VectorUtils::VectorEqualityEpsilon, false},
      // A vector shorter than 1e-5 normalises to zero and equals nothing below epsilon 1.
      {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, VectorUtils::VectorEqualityEpsilon, false},
      {{1e-6f, 0.f, 0.f}, {1.f, 0.f, 0.f}, VectorUtils::VectorEqualityEpsilon, false},
      {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 1.f, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VectorUtils::Equals(c.a, c.b, c.epsilon), c.equal) << c.a.x << "," << c.b.x << " eps " << c.epsilon;
  EXPECT_TRUE(VectorUtils::Equals({1.f, 0.f, 0.f}, {2.f, 0.01f, 0.f}));
}

}  // namespace
}  // namespace toolkit
