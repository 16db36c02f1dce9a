/*
 * Stateless helpers that round doubles to whole values or limit them to an interval.
 */
#include "core/double_extensions.h"

#include <cmath>

namespace core {

double DoubleExtensions::Ceiling(double v) { return std::ceil(v); }

double DoubleExtensions::Floor(double v) { return std::floor(v); }

double DoubleExtensions::Round(double v) {
  double floor = std::floor(v);
  double diff = v - floor;
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1.0;
  // Ties arrive here, -2.5 with its odd floor -3 giving -2; NaN and infinities do too and come out
  // unchanged.
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

double DoubleExtensions::Clamp(double v, double first, double second) {
  double lo = first < second ? first : second;
  double hi = first < second ? second : first;
  return v < lo ? lo : v > hi ? hi : v;
}

}  // namespace core
