/*
 * Holds a colour as four floats, which nothing here clamps, with named presets and a conversion to
 * a glm vector. Equality compares the channels exactly, so colours that differ only by rounding
 * are unequal.
 */
#pragma once

#include <glm/glm.hpp>

namespace engine {

// A colour of four float channels, nominally 0..1.
struct Color {
  float r = 0.f;
  float g = 0.f;
  float b = 0.f;
  float a = 0.f;

  constexpr Color() = default;
  // Leaving out alpha gives an opaque colour, while the default constructor leaves alpha at 0.
  constexpr Color(float red, float green, float blue, float alpha = 1.f) : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
  static constexpr Color Green() { return {0.f, 1.f, 0.f, 1.f}; }
  static constexpr Color Blue() { return {0.f, 0.f, 1.f, 1.f}; }
  static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }

  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;
};

}  // namespace engine
