#include "engine/tween/catmull_rom_path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/glm_matchers.h"

namespace engine::testing {
namespace {

TEST(CatmullRomPathTest, WalksTheCurveAtConstantSpeedThroughEveryPoint) {
  // Unevenly spaced points on a line: constant speed means a fraction of the way is a fraction of the length.
  const CatmullRomPath line({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {4.f, 0.f, 0.f}}, 10);
  EXPECT_NEAR(line.Length(), 4.f, 1e-4f);
  for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) EXPECT_NEAR(line.Evaluate(t).x, 4.f * t, 0.02f) << t;

  const std::vector<glm::vec3> points = {{0.f, 0.f, 0.f}, {1.f, 2.f, 0.f}, {3.f, 3.f, 1.f}, {5.f, 0.f, 0.f}};
  const CatmullRomPath curve(points, 10);
  EXPECT_EQ(curve.Evaluate(0.f), points.front());
  EXPECT_EQ(curve.Evaluate(1.f), points.back());
  EXPECT_EQ(curve.Evaluate(-1.f), points.front());
  EXPECT_EQ(curve.Evaluate(2.f), points.back());
  // It passes through the inner points; the sampled curve is longer than the straight lines between them.
  for (const glm::vec3& p : {points[1], points[2]}) {
    float nearest = 1e9f;
    for (int i = 0; i <= 1000; ++i) nearest = std::min(nearest, glm::distance(curve.Evaluate(i / 1000.f), p));
    EXPECT_LT(nearest, 0.02f);
  }
  const float chords = glm::distance(points[0], points[1]) + glm::distance(points[1], points[2]) +
                       glm::distance(points[2], points[3]);
  EXPECT_GT(curve.Length(), chords);

  const CatmullRomPath single({{2.f, 2.f, 2.f}}, 10);
  EXPECT_EQ(single.Evaluate(0.5f), glm::vec3(2.f));
  EXPECT_EQ(single.Length(), 0.f);
}

}  // namespace
}  // namespace engine::testing
