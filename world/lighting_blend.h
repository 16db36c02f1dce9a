#pragma once

#include "engine/color.h"

namespace world {

// The lighting scripts' blend, first x (1 - t) + second x t, unclamped and in that arithmetic, so the
// written values match the baked design data's tools exactly.
inline float Blend(float first, float second, float t) { return first * (1.f - t) + second * t; }

inline engine::Color Blend(const engine::Color& first, const engine::Color& second, float t) {
  return {Blend(first.r, second.r, t), Blend(first.g, second.g, t), Blend(first.b, second.b, t),
          Blend(first.a, second.a, t)};
}

}  // namespace world
