#pragma once

#include <span>
#include <vector>

#include "engine/color.h"

namespace engine {

// Float RGBA pixels of one picture at every mip level (rows bottom up, each left to right). Level m is
// max(1, width >> m) by max(1, height >> m). Shared by the 2D textures and each face of a cube map.
class MipChain {
 public:
  MipChain() = default;
  // With every level down to 1 x 1 when `fullChain`, else level 0 only; all transparent black.
  MipChain(int width, int height, bool fullChain);
  // Levels of a full chain for that size.
  static int FullCount(int width, int height);

  int Count() const { return static_cast<int>(levels_.size()); }
  int Width(int mip) const;
  int Height(int mip) const;
  bool HasLevel(int mip) const { return mip >= 0 && mip < Count(); }
  const std::vector<Color>& Level(int mip) const { return levels_[static_cast<std::size_t>(mip)]; }
  std::vector<Color>& Level(int mip) { return levels_[static_cast<std::size_t>(mip)]; }
  // Needs exactly the level's pixel count.
  bool Set(std::span<const Color> pixels, int mip);
  // Levels 1..n from level 0, each texel the mean of the 2 x 2 block below it (edges clamped).
  void Regenerate();

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::vector<Color>> levels_;
};

}  // namespace engine
