#pragma once

#include "core/enum_info.h"

namespace core {

class MathUtils {
 public:
  MathUtils() = delete;

  // Which ends of a range count as inside. The values are stored and compared as they are (Both is 4, not 3).
  enum class IncludeBoundaries { None = 0, Lower = 1, Upper = 2, Both = 4 };

  // Store `x` when it is smaller (larger); true when stored. A NaN `x` is never stored.
  static bool UpdateMin(float& v, float x);
  static bool UpdateMin(int& v, int x);
  static bool UpdateMax(float& v, float x);
  static bool UpdateMax(int& v, int x);

  // `v` limited to the interval between the two bounds, given in either order.
  static int Clamp(int v, int min, int max);
  static float Clamp(float v, float min, float max);

  // Maps `v` from [x1, x2] to [y1, y2] linearly, without clamping.
  static float Rerange(float v, float x1, float x2, float y1, float y2);
  // The same with the position inside [x1, x2] limited to [0, 1].
  static float RerangeClamp(float v, float x1, float x2, float y1, float y2);
  static float LinearClamp(float v, float x1, float x2, float y1, float y2);

  // `v` minus `v` truncated toward zero.
  static float Fpart(float v);

  // Radians into [-pi, pi] and [0, 2pi]; an infinite angle gives NaN.
  static float AngleNormalize(float a);
  static float AngleNormalize2PI(float a);
  // `b - a`, normalised like AngleNormalize: the shorter way from `a` to `b`.
  static float AngleDiff(float a, float b);

  static bool IsWithinRange(int value, int first, int second, IncludeBoundaries include);
};

CORE_ENUM_INFO(MathUtils::IncludeBoundaries, false, None, Lower, Upper, Both)

}  // namespace core
