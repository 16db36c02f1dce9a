#include "engine/render/texel_format.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

static_assert(sizeof(Color) == 4 * sizeof(float) && sizeof(ui::Rgba8) == 4, "texels are packed channels");

void DecodeRow(std::span<const ui::Rgba8> from, std::span<Color> to) {
  std::size_t i = 0;
  const std::size_t count = from.size();
#if defined(__SSE2__)
  // Four texels a step: bytes widened to 32-bit integers, converted and divided (exact, as one by one).
  const __m128i zero = _mm_setzero_si128();
  const __m128 steps = _mm_set1_ps(255.f);
  for (; i + 4 <= count; i += 4) {
    __m128i bytes;
    std::memcpy(&bytes, static_cast<const void*>(from.data() + i), sizeof bytes);
    const __m128i low = _mm_unpacklo_epi8(bytes, zero);
    const __m128i high = _mm_unpackhi_epi8(bytes, zero);
    const __m128 texels[4] = {_mm_div_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero)), steps),
                              _mm_div_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero)), steps),
                              _mm_div_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero)), steps),
                              _mm_div_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero)), steps)};
    std::memcpy(static_cast<void*>(to.data() + i), texels, sizeof texels);
  }
#endif
  for (; i < count; ++i) to[i] = ColorFromRgba8(from[i]);
}

void EncodeRow(std::span<const Color> from, std::span<ui::Rgba8> to) {
  std::size_t i = 0;
  const std::size_t count = from.size();
#if defined(__SSE2__)
  // maxps and minps answer their second operand for NaN: 0 first, as ByteFromUnit does. The clamped value
  // times 255 plus a half is below 256, so truncation, then packing without saturation, is exact.
  const __m128 zero = _mm_setzero_ps();
  const __m128 one = _mm_set1_ps(1.f);
  const __m128 steps = _mm_set1_ps(255.f);
  const __m128 half = _mm_set1_ps(0.5f);
  for (; i + 4 <= count; i += 4) {
    __m128 texels[4];
    std::memcpy(texels, static_cast<const void*>(from.data() + i), sizeof texels);
    __m128i ints[4];
    for (int k = 0; k < 4; ++k)
      ints[k] = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_min_ps(_mm_max_ps(texels[k], zero), one), steps), half));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(ints[0], ints[1]), _mm_packs_epi32(ints[2], ints[3]));
    std::memcpy(static_cast<void*>(to.data() + i), &bytes, sizeof bytes);
  }
#endif
  for (; i < count; ++i) to[i] = Rgba8FromColor(from[i]);
}

}  // namespace engine
