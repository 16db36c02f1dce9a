#pragma once

#include <ranges>

#include <glm/glm.hpp>

namespace toolkit {

// Value operations over 2D and 3D float vectors: ground plane (x, z) <-> 2D plane (x, y), single components,
// lazy point sequences, 2D rotations. The sequence forms are views: nothing is computed until an element is
// pulled, and iterating again maps the source again.
class VectorExtensions {
 public:
  // (x, 0, y): a 2D point laid on the ground plane.
  static glm::vec3 XyToXz(const glm::vec2& vector) { return {vector.x, 0.f, vector.y}; }
  static glm::vec3 XyToXz(const glm::vec2& vector, float y) { return {vector.x, y, vector.y}; }
  // (x, z): a ground-plane point seen from above.
  static glm::vec2 XzToXy(const glm::vec3& vector) { return {vector.x, vector.z}; }

  static glm::vec3 SetX(glm::vec3 vector, float x) { return vector.x = x, vector; }
  static glm::vec3 SetY(glm::vec3 vector, float y) { return vector.y = y, vector; }
  static glm::vec3 SetZ(glm::vec3 vector, float z) { return vector.z = z, vector; }

  // 2D points widened to 3D (z = 0).
  template <std::ranges::viewable_range R>
  static auto To3(R&& vectors) {
    return std::views::all(std::forward<R>(vectors)) |
           std::views::transform([](const glm::vec2& p) { return glm::vec3(p, 0.f); });
  }
  // 3D points narrowed to 2D (z dropped).
  template <std::ranges::viewable_range R>
  static auto To2(R&& vectors) {
    return std::views::all(std::forward<R>(vectors)) |
           std::views::transform([](const glm::vec3& p) { return glm::vec2(p); });
  }
  // p + translation, for 2D or 3D points.
  template <std::ranges::viewable_range R, class V>
  static auto Translate(R&& vectors, V translation) {
    return std::views::all(std::forward<R>(vectors)) |
           std::views::transform([translation](const V& p) { return p + translation; });
  }
  // Component-wise products, for 2D or 3D points.
  template <std::ranges::viewable_range R, class V>
  static auto Scale(R&& vectors, V scale) {
    return std::views::all(std::forward<R>(vectors)) |
           std::views::transform([scale](const V& p) { return p * scale; });
  }

  static glm::vec2 Rotate90CW(const glm::vec2& v) { return {v.y, -v.x}; }
  static glm::vec2 Rotate90CCW(const glm::vec2& v) { return {-v.y, v.x}; }
  // Counter-clockwise by degrees.
  static glm::vec2 Rotate(const glm::vec2& v, float degrees);
};

}  // namespace toolkit
