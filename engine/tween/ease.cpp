/*
 * Shapes linear progress with a formula chosen by the enum value, and names those values as text.
 * Evaluate settles both ends before it picks a curve, so the formulas only see t strictly between
 * 0 and 1. The in-out curves join two halves at 0.5.
 */
#include "engine/tween/ease.h"

namespace engine {
namespace {

// Four parabolas that meet at 1, where the bounce touches the end value. The first gets there at t
// = 1 / d, because d * d equals n.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    // Centres the arc on its lowest point: at either end t is 0.5 / d from the centre, which gives
    // 0.25 + 0.75 = 1. The next two arcs work alike with smaller dips.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InBounce(float t) { return 1.f - OutBounce(1.f - t); }

}  // namespace

float Evaluate(Ease ease, float t) {
  // Exact ends, so that a finished tween lands on its end value whatever the curve's rounding.
  if (!(t > 0.f)) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.f - t);
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2.f * t * t;
      // The second half mirrors the first: t = 0.75 gives u = 0.25 and 1 - 2 * 0.0625 = 0.875.
      const float u = 1.f - t;
      return 1.f - 2.f * u * u;
    }
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.f - t;
      return 1.f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      const float u = 1.f - t;
      return 1.f - 4.f * u * u * u;
    }
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * InBounce(2.f * t) : 0.5f * OutBounce(2.f * t - 1.f) + 0.5f;
  }
  // Reached only by a value that is no enumerator; it plays as linear.
  return t;
}

const char* ToString(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
  }
  return "?";
}

}  // namespace engine
