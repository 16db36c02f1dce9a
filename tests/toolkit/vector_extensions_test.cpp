#include "toolkit/vector_extensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/glm_matchers.h"

namespace toolkit {
namespace {

using engine::testing::Near;

TEST(VectorExtensionsTest, PlaneConversionsAndSingleComponents) {
  EXPECT_EQ(VectorExtensions::XyToXz(glm::vec2(3.f, 4.f)), glm::vec3(3.f, 0.f, 4.f));
  EXPECT_EQ(VectorExtensions::XyToXz(glm::vec2(3.f, 4.f), 7.f), glm::vec3(3.f, 7.f, 4.f));
  EXPECT_EQ(VectorExtensions::XzToXy(glm::vec3(3.f, 7.f, 4.f)), glm::vec2(3.f, 4.f));
  const glm::vec3 v(1.f, 2.f, 3.f);
  EXPECT_EQ(VectorExtensions::SetX(v, 9.f), glm::vec3(9.f, 2.f, 3.f));
  EXPECT_EQ(VectorExtensions::SetY(v, 9.f), glm::vec3(1.f, 9.f, 3.f));
  EXPECT_EQ(VectorExtensions::SetZ(v, 9.f), glm::vec3(1.f, 2.f, 9.f));
}

TEST(VectorExtensionsTest, RotationsAreCounterClockwiseInDegrees) {
  EXPECT_THAT(VectorExtensions::Rotate({1.f, 0.f}, 90.f), Near(glm::vec2(0.f, 1.f)));
  EXPECT_THAT(VectorExtensions::Rotate({1.f, 0.f}, -90.f), Near(glm::vec2(0.f, -1.f)));
  EXPECT_THAT(VectorExtensions::Rotate({2.f, 1.f}, 180.f), Near(glm::vec2(-2.f, -1.f)));
  EXPECT_EQ(VectorExtensions::Rotate90CW({1.f, 0.f}), glm::vec2(0.f, -1.f));
  EXPECT_EQ(VectorExtensions::Rotate90CCW({1.f, 0.f}), glm::vec2(0.f, 1.f));
}

TEST(VectorExtensionsTest, SequencesAreLazyAndMapTheSourceOnEveryPass) {
  int pulls = 0;
  std::vector<glm::vec2> points{{1.f, 2.f}, {3.f, 4.f}};
  auto counted = points | std::views::transform([&](const glm::vec2& p) {
                   ++pulls;
                   return p;
                 });
  auto scaled = VectorExtensions::Scale(counted, glm::vec2(2.f, 3.f));
  EXPECT_EQ(pulls, 0);
  EXPECT_EQ(std::vector<glm::vec2>(scaled.begin(), scaled.end()),
            (std::vector<glm::vec2>{{2.f, 6.f}, {6.f, 12.f}}));
  EXPECT_EQ(std::vector<glm::vec2>(scaled.begin(), scaled.end()).size(), 2u);
  EXPECT_EQ(pulls, 4);

  // The source is read when enumerated, not when the sequence was made.
  auto widened = VectorExtensions::To3(points);
  points[0] = {5.f, 6.f};
  EXPECT_EQ(*widened.begin(), glm::vec3(5.f, 6.f, 0.f));

  std::vector<glm::vec3> none;
  EXPECT_TRUE(std::ranges::empty(VectorExtensions::Translate(none, glm::vec3(1.f))));
  std::vector<glm::vec3> spatial{{1.f, 2.f, 3.f}};
  EXPECT_EQ(*VectorExtensions::Translate(spatial, glm::vec3(1.f)).begin(), glm::vec3(2.f, 3.f, 4.f));
  EXPECT_EQ(*VectorExtensions::Scale(spatial, glm::vec3(2.f)).begin(), glm::vec3(2.f, 4.f, 6.f));
  EXPECT_EQ(*VectorExtensions::To2(spatial).begin(), glm::vec2(1.f, 2.f));
}

}  // namespace
}  // namespace toolkit
