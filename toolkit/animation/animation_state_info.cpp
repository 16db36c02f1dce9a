#include "toolkit/animation/animation_state_info.h"

#include <cmath>
#include <limits>

namespace toolkit {

std::int32_t AnimationStateInfo::NTimeToFrame(float time) const {
  const float frames = static_cast<float>(_frameCount) * time;
  // Out-of-range and NaN products would be undefined as an int conversion; they saturate instead.
  if (std::isnan(frames)) return 0;
  if (frames >= 2147483648.f) return std::numeric_limits<std::int32_t>::max();
  if (frames <= -2147483648.f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(frames);
}

float AnimationStateInfo::FrameToNTime(std::int32_t frame) const {
  return static_cast<float>(frame) / static_cast<float>(_frameCount);
}

}  // namespace toolkit
