#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/color.h"
#include "engine/ui/texture.h"

namespace engine {

// An 8-bit channel reads as the float v / 255 (correctly rounded) and a float written into one is clamped to
// 0..1 and rounded to the nearest step, halves up, NaN as 0: what writing float pixels into an 8-bit texture
// does on the platforms. Every step reads back as itself.
inline float UnitFromByte(std::uint8_t v) { return static_cast<float>(v) / 255.f; }

inline std::uint8_t ByteFromUnit(float v) {
  // In this form the two comparisons are a max and a min, which give 0 for NaN.
  const float low = v > 0.f ? v : 0.f;
  const float clamped = low < 1.f ? low : 1.f;
  // Below 256 the sum is exact, so the truncation is the rounding.
  return static_cast<std::uint8_t>(clamped * 255.f + 0.5f);
}

inline Color ColorFromRgba8(const ui::Rgba8& p) {
  return Color{UnitFromByte(p.r), UnitFromByte(p.g), UnitFromByte(p.b), UnitFromByte(p.a)};
}

inline ui::Rgba8 Rgba8FromColor(const Color& c) {
  return ui::Rgba8{ByteFromUnit(c.r), ByteFromUnit(c.g), ByteFromUnit(c.b), ByteFromUnit(c.a)};
}

// Whole rows at a time, as the lighting blends move them; both spans of one length. The texels of the
// functions above, four texels to a vector where the machine has them: the compiler keeps the comparisons
// above as branches (they could trap), which would cost more than moving the texels.
void DecodeRow(std::span<const ui::Rgba8> from, std::span<Color> to);
void EncodeRow(std::span<const Color> from, std::span<ui::Rgba8> to);

}  // namespace engine
