#include "engine/render/mip_chain.h"

#include <algorithm>

namespace engine {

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

void MipChain::Regenerate() {
  for (int m = 1; m < Count(); ++m) {
    const std::vector<Color>& src = Level(m - 1);
    std::vector<Color>& dst = Level(m);
    const int sw = Width(m - 1);
    const int sh = Height(m - 1);
    const int dw = Width(m);
    const int dh = Height(m);
    for (int y = 0; y < dh; ++y) {
      const int y0 = std::min(2 * y, sh - 1);
      const int y1 = std::min(2 * y + 1, sh - 1);
      for (int x = 0; x < dw; ++x) {
        const int x0 = std::min(2 * x, sw - 1);
        const int x1 = std::min(2 * x + 1, sw - 1);
        const Color& a = src[static_cast<std::size_t>(y0 * sw + x0)];
        const Color& b = src[static_cast<std::size_t>(y0 * sw + x1)];
        const Color& c = src[static_cast<std::size_t>(y1 * sw + x0)];
        const Color& d = src[static_cast<std::size_t>(y1 * sw + x1)];
        dst[static_cast<std::size_t>(y * dw + x)] = Color{(a.r + b.r + c.r + d.r) * 0.25f, (a.g + b.g + c.g + d.g) * 0.25f,
                                                          (a.b + b.b + c.b + d.b) * 0.25f, (a.a + b.a + c.a + d.a) * 0.25f};
      }
    }
  }
}

}  // namespace engine
