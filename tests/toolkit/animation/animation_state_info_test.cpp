/*
 * Checks the conversion between normalized time and frame numbers, including results that do not
 * fit a 32-bit integer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "toolkit/animation/animation_state_info.h"

namespace toolkit {
namespace {

TEST(AnimationStateInfoTest, ConvertsBetweenFramesAndNormalizedTime) {
  AnimationStateInfo info;
  info.SetName("Walk");
  info.SetAnimationType(AnimationType::BlendTree);
  info.SetFrameCount(30);
  EXPECT_EQ(info.Name(), "Walk");
  EXPECT_EQ(info.AnimationType(), AnimationType::BlendTree);
  // Time times frame count, with the fraction dropped toward zero: 0.99 * 30 = 29.7 gives 29, and
  // -0.05 * 30 = -1.5 gives -1.
  EXPECT_EQ(info.NTimeToFrame(0.5f), 15);
  EXPECT_EQ(info.NTimeToFrame(0.99f), 29);
  EXPECT_EQ(info.NTimeToFrame(-0.05f), -1);
  EXPECT_FLOAT_EQ(info.FrameToNTime(15), 0.5f);
  // Float division: no frames gives infinity, not a fault.
  info.SetFrameCount(0);
  EXPECT_TRUE(std::isinf(info.FrameToNTime(3)));
  // Infinity times 0 frames is NaN, which converts to 0; the too large product below is held at
  // the integer maximum.
  EXPECT_EQ(info.NTimeToFrame(std::numeric_limits<float>::infinity()), 0);
  info.SetFrameCount(1000);
  EXPECT_EQ(info.NTimeToFrame(1e30f), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace toolkit
