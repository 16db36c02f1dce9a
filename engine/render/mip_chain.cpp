/*
 * Allocates the levels of a mip chain, converts between stored texels and float colours, and makes
 * each smaller level by averaging the one before it. Float chains copy pixels directly, while
 * 8-bit chains decode and encode them. Levels must be regenerated from large to small, because
 * each reads its predecessor. The band sizes computed here tell the header's banded rewrite how
 * many levels a band can make from its own rows; the remaining levels are made once all bands are
 * done.
 */
#include "engine/render/mip_chain.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// Summed in this order: the regenerated levels are pinned texel for texel.
Color Mean(const Color& a, const Color& b, const Color& c, const Color& d) {
  return Color{(a.r + b.r + c.r + d.r) * 0.25f, (a.g + b.g + c.g + d.g) * 0.25f, (a.b + b.b + c.b + d.b) * 0.25f,
               (a.a + b.a + c.a + d.a) * 0.25f};
}

std::uint8_t MeanByte(unsigned a, unsigned b, unsigned c, unsigned d) {
  // Adding 2 before dividing by 4 does the rounding: 1, 2, 2, 1 sum to 6, and (6 + 2) >> 2 = 2.
  // The parameters are unsigned because the sum can reach 1020, too much for a byte.
  return static_cast<std::uint8_t>((a + b + c + d + 2u) >> 2);
}

ui::Rgba8 Mean(const ui::Rgba8& a, const ui::Rgba8& b, const ui::Rgba8& c, const ui::Rgba8& d) {
  return ui::Rgba8{MeanByte(a.r, b.r, c.r, d.r), MeanByte(a.g, b.g, c.g, d.g), MeanByte(a.b, b.b, c.b, d.b),
                   MeanByte(a.a, b.a, c.a, d.a)};
}

}  // namespace

// Sizes below 1 are raised to 1, so a chain built here has at least one texel; a
// default-constructed chain has no levels.
template <class Texel>
MipChain<Texel>::MipChain(int width, int height, bool fullChain)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
  const int count = fullChain ? FullCount(width_, height_) : 1;
  levels_.resize(static_cast<std::size_t>(count));
  for (int m = 0; m < count; ++m)
    levels_[static_cast<std::size_t>(m)].assign(static_cast<std::size_t>(Width(m)) * static_cast<std::size_t>(Height(m)),
                                                Texel{0, 0, 0, 0});
}

// The longer side decides: 8 x 2 goes through 8, 4, 2, 1 and gives 4 levels, with the shorter side
// staying at 1 once it gets there.
template <class Texel>
int MipChain<Texel>::FullCount(int width, int height) {
  int side = std::max(1, std::max(width, height));
  int count = 1;
  while (side > 1) {
    side >>= 1;
    ++count;
  }
  return count;
}

template <class Texel>
int MipChain<Texel>::Width(int mip) const {
  return std::max(1, width_ >> mip);
}

template <class Texel>
int MipChain<Texel>::Height(int mip) const {
  return std::max(1, height_ >> mip);
}

template <class Texel>
std::vector<Color> MipChain<Texel>::Get(int mip) const {
  if (!HasLevel(mip)) return {};
  if constexpr (kFloat) {
    return Level(mip);
  } else {
    std::vector<Color> pixels(Level(mip).size());
    DecodeRow(Level(mip), pixels);
    return pixels;
  }
}

// Writes this one level and leaves the smaller ones as they were, so the caller regenerates them
// if they should follow. A wrong pixel count changes nothing.
template <class Texel>
bool MipChain<Texel>::Set(std::span<const Color> pixels, int mip) {
  if (!HasLevel(mip) || pixels.size() != Level(mip).size()) return false;
  if constexpr (kFloat)
    std::copy(pixels.begin(), pixels.end(), Level(mip).begin());
  else
    EncodeRow(pixels, Level(mip));
  return true;
}

// The row's offset is computed from the length of `to`, so a span of another width would start at
// the wrong texel. The level and row must exist; neither is checked here.
template <class Texel>
void MipChain<Texel>::ReadRow(int mip, int y, std::span<Color> to) const {
  const auto from = std::span<const Texel>(Level(mip)).subspan(static_cast<std::size_t>(y) * to.size(), to.size());
  if constexpr (kFloat)
    std::copy(from.begin(), from.end(), to.begin());
  else
    DecodeRow(from, to);
}

// The largest power of two up to both kBandRows and the height: a height of 20 gives 16, hence
// bands of rows 0..15 and 16..19.
template <class Texel>
int MipChain<Texel>::BandRows() const {
  int rows = 1;
  while (rows * 2 <= std::min(kBandRows, height_)) rows *= 2;
  return rows;
}

// The base-2 logarithm of the band height, as each level halves a band's rows: 16 rows become 8,
// 4, 2, 1, so 4 levels. The cap keeps a chain with level 0 alone at 0.
template <class Texel>
int MipChain<Texel>::BandLevels() const {
  int levels = 0;
  while ((2 << levels) <= BandRows()) ++levels;
  return std::min(levels, Count() - 1);
}

template <class Texel>
void MipChain<Texel>::RegenerateFrom(int mip) {
  // Level 0 has no level to be made from, so the start is at least 1.
  for (int m = std::max(1, mip); m < Count(); ++m)
    for (int y = 0; y < Height(m); ++y) RegenerateRow(m, y);
}

// With an odd side the last row or column is not read: a level 5 wide gives 2 texels, from columns
// 0, 1 and 2, 3.
template <class Texel>
void MipChain<Texel>::RegenerateRow(int mip, int y) {
  const int sw = Width(mip - 1);
  const int sh = Height(mip - 1);
  const int dw = Width(mip);
  // A level halves by whole texels, so only a side one texel long is clamped onto itself (rows 2y and 2y + 1,
  // columns 2x and 2x + 1, exist otherwise); the texel loop then runs without bounds arithmetic.
  const Texel* row0 = Level(mip - 1).data() + static_cast<std::size_t>(sh == 1 ? 0 : 2 * y) * static_cast<std::size_t>(sw);
  const Texel* row1 = sh == 1 ? row0 : row0 + sw;
  Texel* out = Level(mip).data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(dw);
  // The loop below would read column 1, past the end of a one-texel row. Using each texel twice
  // keeps the four equal weights.
  if (sw == 1) {
    out[0] = Mean(row0[0], row0[0], row1[0], row1[0]);
    return;
  }
  for (int x = 0; x < dw; ++x) out[x] = Mean(row0[2 * x], row0[2 * x + 1], row1[2 * x], row1[2 * x + 1]);
}

// The member definitions are in this source file, so another texel type needs its own
// instantiation here and a matching extern declaration in the header.
template class MipChain<Color>;
template class MipChain<ui::Rgba8>;

}  // namespace engine
