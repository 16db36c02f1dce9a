#pragma once

namespace core {

class DoubleExtensions {
 public:
  DoubleExtensions() = delete;

  static double Ceiling(double v);
  static double Floor(double v);
  // To the nearest integer; a value exactly halfway goes to the even neighbour (2.5 gives 2).
  static double Round(double v);
  // `v` limited to the interval between the two bounds, given in either order.
  static double Clamp(double v, double first, double second);
};

}  // namespace core
