#include "engine/render/mip_chain.h"

#include <algorithm>

namespace engine {
namespace {

// Summed in this order: the regenerated levels are pinned texel for texel.
Color Mean(const Color& a, const Color& b, const Color& c, const Color& d) {
  return Color{(a.r + b.r + c.r + d.r) * 0.25f, (a.g + b.g + c.g + d.g) * 0.25f, (a.b + b.b + c.b + d.b) * 0.25f,
               (a.a + b.a + c.a + d.a) * 0.25f};
}

}  // namespace

MipChain::MipChain(int width, int height, bool fullChain)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
  const int count = fullChain ? FullCount(width_, height_) : 1;
  levels_.resize(static_cast<std::size_t>(count));
  for (int m = 0; m < count; ++m) levels_[static_cast<std::size_t>(m)].assign(
      static_cast<std::size_t>(Width(m)) * static_cast<std::size_t>(Height(m)), Color{0.f, 0.f, 0.f, 0.f});
}

int MipChain::FullCount(int width, int height) {
  int side = std::max(1, std::max(width, height));
  int count = 1;
  while (side > 1) {
    side >>= 1;
    ++count;
  }
  return count;
}

int MipChain::Width(int mip) const { return std::max(1, width_ >> mip); }
int MipChain::Height(int mip) const { return std::max(1, height_ >> mip); }

bool MipChain::Set(std::span<const Color> pixels, int mip) {
  if (!HasLevel(mip) || pixels.size() != Level(mip).size()) return false;
  std::copy(pixels.begin(), pixels.end(), Level(mip).begin());
  return true;
}

int MipChain::BandRows() const {
  int rows = 1;
  while (rows * 2 <= std::min(kBandRows, height_)) rows *= 2;
  return rows;
}

int MipChain::BandLevels() const {
  int levels = 0;
  while ((2 << levels) <= BandRows()) ++levels;
  return std::min(levels, Count() - 1);
}

void MipChain::RegenerateFrom(int mip) {
  for (int m = std::max(1, mip); m < Count(); ++m)
    for (int y = 0; y < Height(m); ++y) RegenerateRow(m, y);
}

void MipChain::RegenerateRow(int mip, int y) {
  const int sw = Width(mip - 1);
  const int sh = Height(mip - 1);
  const int dw = Width(mip);
  // A level halves by whole texels, so only a side one texel long is clamped onto itself (rows 2y and 2y + 1,
  // columns 2x and 2x + 1, exist otherwise); the texel loop then runs without bounds arithmetic.
  const Color* row0 = Level(mip - 1).data() + static_cast<std::size_t>(sh == 1 ? 0 : 2 * y) * static_cast<std::size_t>(sw);
  const Color* row1 = sh == 1 ? row0 : row0 + sw;
  Color* out = Level(mip).data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(dw);
  if (sw == 1) {
    out[0] = Mean(row0[0], row0[0], row1[0], row1[0]);
    return;
  }
  for (int x = 0; x < dw; ++x) out[x] = Mean(row0[2 * x], row0[2 * x + 1], row1[2 * x], row1[2 * x + 1]);
}

}  // namespace engine
