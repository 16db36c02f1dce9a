#include "toolkit/vector_extensions.h"

#include "toolkit/float_math.h"

namespace toolkit {

glm::vec2 VectorExtensions::Rotate(const glm::vec2& v, float degrees) {
  // The single-precision degree-to-radian factor, so results match the design data's float math.
  const float r = degrees * kDegreesToRadians;
  const float c = FloatCos(r);
  const float s = FloatSin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace toolkit
