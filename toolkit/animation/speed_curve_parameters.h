#pragma once

#include <string>
#include <utility>

#include "engine/animation/animation_curve.h"

namespace toolkit {

// Editor data: the playback speed of one animator state (by full path) as a curve over its normalized time.
struct SpeedCurveParameters {
  SpeedCurveParameters() = default;
  SpeedCurveParameters(std::string animationName, engine::AnimationCurve curve)
      : AnimationName(std::move(animationName)), Curve(std::move(curve)) {}

  std::string AnimationName;
  engine::AnimationCurve Curve;
};

}  // namespace toolkit
