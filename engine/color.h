#pragma once

namespace engine {

// A linear RGBA colour with components in 0..1.
struct Color {
  float r = 0.f;
  float g = 0.f;
  float b = 0.f;
  float a = 1.f;
  bool operator==(const Color&) const = default;
};

}  // namespace engine
