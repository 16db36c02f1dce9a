/*
 * Measures, inverts and rescales curves, and searches them for the times at which they reach a
 * value. The search has two lazy stages: Intervals walks the range in steps and yields those whose
 * end values enclose the target, and Roots bisects each one down to a single time.
 */
#include "toolkit/animation/animation_curve_extensions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/math_utils.h"
#include "engine/log.h"

namespace toolkit {
namespace {

// The curve is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle once the sequence outlives the caller's curve.
core::Generator<core::FloatRange> Intervals(engine::AnimationCurve curve, float value, core::FloatRange range,
                                            float step) {
  // Written as a negation so that a NaN step is refused too. An empty range passes with any step,
  // since its single interval is tested before the loop ends.
  if (!(step > 0.f) && range.Distance() > 0.f) {
    engine::Log::Error("[AnimationCurveExtensions] InverseEvaluateIntervals needs a positive step, got " +
                       std::to_string(step));
    co_return;
  }
  float xl = range.Lower();
  float yl = curve.Evaluate(xl);
  while (true) {
    // The clamp shortens the last interval: a range of 0 to 1 with step 0.4 gives 0 to 0.4, 0.4 to
    // 0.8 and 0.8 to 1.
    const float xu = core::MathUtils::Clamp(xl + step, range.Lower(), range.Upper());
    const float yu = curve.Evaluate(xu);
    if ((yl <= value && value <= yu) || (yu <= value && value <= yl)) co_yield core::FloatRange(xl, xu);
    yl = yu;
    xl = xu;
    if (!(xl < range.Upper())) co_return;
  }
}

core::Generator<float> Roots(engine::AnimationCurve curve, float value, float e) {
  const auto& keys = curve.GetKeys();
  const core::FloatRange range(keys.empty() ? 0.f : keys.front().time, keys.empty() ? 0.f : keys.back().time);
  const float step = range.Distance() / 100.f;
  for (const core::FloatRange& interval : AnimationCurveExtensions::InverseEvaluateIntervals(curve, value, range, step)) {
    float a = interval.Lower();
    float b = interval.Upper();
    float c = curve.Evaluate(a);
    float d = curve.Evaluate(b);
    float mid;
    while (true) {
      mid = (a + b) * 0.5f;
      const float f = curve.Evaluate(mid);
      // The sign lets one comparison serve rising and falling curves. Falling from 5 to 1 with
      // target 4 and a middle value of 3, -3 < -4 is false, so b moves to the middle and the half
      // holding 4 is kept.
      const float g = c < d ? 1.f : -1.f;
      if (g * f < g * value) {
        a = mid;
        c = f;
      } else {
        b = mid;
        d = f;
      }
      if (std::fabs(f - value) <= e) break;
      // The interval cannot narrow any further: the tolerance is below the curve's resolution here.
      const float nextMid = (a + b) * 0.5f;
      if (nextMid == mid || nextMid == a || nextMid == b) {
        engine::Log::Warning("[AnimationCurveExtensions] InverseEvaluate could not reach the tolerance " +
                             std::to_string(e) + " near time " + std::to_string(mid));
        break;
      }
    }
    co_yield mid;
  }
}

}  // namespace

float AnimationCurveExtensions::Duration(const engine::AnimationCurve* curve) {
  if (!curve || curve->GetLength() == 0) return 0.f;
  return curve->GetKeys().back().time - curve->GetKeys().front().time;
}

engine::AnimationCurve AnimationCurveExtensions::Inverse(const engine::AnimationCurve& curve) {
  std::vector<engine::Keyframe> keys;
  keys.reserve(curve.GetKeys().size());
  for (const auto& k : curve.GetKeys()) keys.emplace_back(k.value, k.time, 0.f, 0.f);
  engine::AnimationCurve inverse(std::move(keys));
  // Done once all keys are in place, because smoothing a key depends on its neighbours.
  for (int i = 0; i < inverse.GetLength(); ++i) inverse.SmoothTangents(i, 1.f);
  return inverse;
}

engine::AnimationCurve AnimationCurveExtensions::Rerange(const engine::AnimationCurve& curve, float v0Min, float v0Max,
                                                         float v1Min, float v1Max) {
  // Slopes grow with the value range: mapping 0..1 to 0..10 gives k = 10, so a tangent of 2
  // becomes 20. The v0 bounds must differ, as their difference is the divisor.
  const float k = (v1Max - v1Min) / (v0Max - v0Min);
  std::vector<engine::Keyframe> keys;
  keys.reserve(curve.GetKeys().size());
  for (const auto& key : curve.GetKeys())
    keys.emplace_back(key.time, core::MathUtils::Rerange(key.value, v0Min, v0Max, v1Min, v1Max), key.inTangent * k,
                      key.outTangent * k);
  return engine::AnimationCurve(std::move(keys));
}

core::Seq<float> AnimationCurveExtensions::InverseEvaluate(const engine::AnimationCurve& curve, float value, float e) {
  // The lambda owns copies of its inputs and creates the generator when called.
  return core::Seq<float>([curve, value, e] { return Roots(curve, value, e); });
}

core::Seq<core::FloatRange> AnimationCurveExtensions::InverseEvaluateIntervals(const engine::AnimationCurve& curve,
                                                                               float value, core::FloatRange range,
                                                                               float step) {
  return core::Seq<core::FloatRange>([curve, value, range, step] { return Intervals(curve, value, range, step); });
}

}  // namespace toolkit
