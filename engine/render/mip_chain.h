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
  void Regenerate() { RegenerateFrom(1); }
  // Level 0 written row by row, bottom up, by `writeRow(row, pixels)`, then levels 1..n as Regenerate() makes
  // them, texel for texel. Each level-1 row is made as soon as its two rows are written, while they are still
  // in the cache: for large textures the second pass over level 0 costs as much as writing it.
  template <class WriteRow>
  void RewriteAndRegenerate(WriteRow&& writeRow) {
    const int width = Width(0);
    const int height = Height(0);
    const int upperRows = Count() > 1 ? Height(1) : 0;
    for (int y = 0; y < height; ++y) {
      writeRow(y, std::span<Color>(Level(0).data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                                   static_cast<std::size_t>(width)));
      // Level-1 row y / 2 reads rows y - 1 and y, or row y alone when it is the last.
      const int up = y / 2;
      if (up < upperRows && (y % 2 == 1 || y == height - 1)) RegenerateRow(1, up);
    }
    RegenerateFrom(2);
  }

 private:
  void RegenerateFrom(int mip);
  // Row y of level `mip` from the two rows below it in level mip - 1.
  void RegenerateRow(int mip, int y);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::vector<Color>> levels_;
};

}  // namespace engine
