#pragma once

#include <cmath>

namespace toolkit {

// Degrees to radians in single precision, the factor the design data's angles were tuned with.
inline constexpr float kDegreesToRadians = 0.017453292f;

// Sine and cosine of a float angle, evaluated in double and rounded once to float, so that every rotation
// and shape of the toolkit rounds alike.
inline float FloatCos(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }
inline float FloatSin(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }

}  // namespace toolkit
