/*
 * Runs a table of easing curves through Evaluate at a quarter, at half, at both ends and beyond
 * them, where the result stays at 0 or 1.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

TEST(EaseTest, EachCurveAtItsKeyPoints) {
  struct Case {
    Ease ease;
    float quarter, half;
  };
  // An out curve mirrors its in curve: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. An in-out
  // curve squeezes the in curve into its first half: InOutBounce at 0.25 is InBounce at 0.5,
  // halved: 0.234375 / 2 = 0.1171875.
  for (const Case& c : {
           Case{Ease::Linear, 0.25f, 0.5f},
           Case{Ease::InQuad, 0.0625f, 0.25f},
           Case{Ease::OutQuad, 0.4375f, 0.75f},
           Case{Ease::InOutQuad, 0.125f, 0.5f},
           Case{Ease::InCubic, 0.015625f, 0.125f},
           Case{Ease::OutCubic, 0.578125f, 0.875f},
           Case{Ease::InOutCubic, 0.0625f, 0.5f},
           Case{Ease::InBounce, 0.02734375f, 0.234375f},
           Case{Ease::OutBounce, 0.47265625f, 0.765625f},
           Case{Ease::InOutBounce, 0.1171875f, 0.5f},
       }) {
    SCOPED_TRACE(ToString(c.ease));
    EXPECT_EQ(Evaluate(c.ease, 0.f), 0.f);
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-6f);
    EXPECT_EQ(Evaluate(c.ease, 1.f), 1.f) << "a finished tween lands exactly on its end value";
    EXPECT_EQ(Evaluate(c.ease, -3.f), 0.f);
    EXPECT_EQ(Evaluate(c.ease, 7.f), 1.f);
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine::testing
