#pragma once

#include <string>

#include "engine/color.h"

namespace toolkit {

// Operations over float colours. Hex forms convert each channel to 8 bits by clamping to [0, 1], scaling by
// 255 and dropping the fraction (0.5 -> 7F), in upper-case digits.
class ColorExtensions {
 public:
  ColorExtensions() = delete;

  static engine::Color SetAlpha(engine::Color color, float a);
  // RRGGBB.
  static std::string ToStringHexRGB(const engine::Color& color);
  // AARRGGBB.
  static std::string ToStringHexARGB(const engine::Color& color);
};

}  // namespace toolkit
