/*
 * Numeric helpers for the interface: clamping, rounding, float-to-int conversion that cannot
 * overflow, and the projection of a screen point onto a rectangle's plane.
 */
#include "engine/ui/ui_math.h"

#include <climits>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

int Saturate(float value) {
  if (std::isnan(value)) return 0;
  // As a float INT_MAX rounds up to 2147483648, so >= is needed; casting a value outside the int
  // range is undefined.
  if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

float ClampTo(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float RoundHalfEven(float value) {
  const float lower = std::floor(value);
  const float fraction = value - lower;
  if (fraction < 0.5f) return lower;
  if (fraction > 0.5f) return lower + 1.f;
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2.
  return std::fmod(lower, 2.f) == 0.f ? lower : lower + 1.f;
}

int FloorToInt(float value) { return Saturate(std::floor(value)); }
int CeilToInt(float value) { return Saturate(std::ceil(value)); }

bool ScreenToLocal(const RectTransform& rect, glm::vec2 screenPosition, glm::vec2& local, float* depth) {
  const glm::mat4& toLocal = rect.GetWorldToLocalMatrix();
  const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(screenPosition, 0.f, 1.f));
  // With w = 0 the matrix's translation does not apply, as this is a direction.
  const glm::vec3 along = glm::vec3(toLocal * glm::vec4(0.f, 0.f, 1.f, 0.f));
  // The ray runs parallel to the plane; `local` and `depth` are left untouched.
  if (std::abs(along.z) < 1e-6f) return false;
  // The ray has the same parameter in both spaces, and along +z in world space it is the world depth.
  const float t = -origin.z / along.z;
  const glm::vec3 p = origin + along * t;
  local = {p.x, p.y};
  if (depth) *depth = t;
  return true;
}

}  // namespace engine::ui
