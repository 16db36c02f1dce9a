#pragma once

#include "core/float_range.h"
#include "core/generator.h"
#include "engine/animation/animation_curve.h"

namespace toolkit {

// Operations over animation curves.
class AnimationCurveExtensions {
 public:
  AnimationCurveExtensions() = delete;

  // Time of the last key minus time of the first; 0 for no curve or no keys.
  static float Duration(const engine::AnimationCurve* curve);
  static float Duration(const engine::AnimationCurve& curve) { return Duration(&curve); }

  // Keys with time and value swapped (flat tangents), then every key's tangents smoothed at weight 1.
  static engine::AnimationCurve Inverse(const engine::AnimationCurve& curve);

  // Values mapped from [v0Min, v0Max] to [v1Min, v1Max], tangents scaled to match; times kept.
  static engine::AnimationCurve Rerange(const engine::AnimationCurve& curve, float v0Min, float v0Max, float v1Min,
                                        float v1Max);

  // The times between the first and the last key at which the curve reaches `value` within `e`: one per
  // step-wide interval of InverseEvaluateIntervals (step = a hundredth of the key range), found by
  // bisection, in increasing order. A tolerance finer than the curve's float resolution ends the search
  // at the narrowest interval, with a warning.
  static core::Seq<float> InverseEvaluate(const engine::AnimationCurve& curve, float value, float e);

  // The sub-intervals of `range`, each at most `step` wide, over which the curve meets `value` (end values
  // compared inclusively, so a value met at a boundary qualifies both neighbours). The first interval is
  // always tested. A step that is not positive on a non-empty range is an error: nothing is yielded.
  static core::Seq<core::FloatRange> InverseEvaluateIntervals(const engine::AnimationCurve& curve, float value,
                                                              core::FloatRange range, float step);
};

}  // namespace toolkit
