#pragma once

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/color.h"
#include "engine/render/texel_format.h"
#include "engine/ui/texture.h"

namespace engine {

// The pixels of one picture at every mip level (rows bottom up, each left to right), as `Texel`: float RGBA
// (`Color`) or 8-bit RGBA (`ui::Rgba8`). Level m is max(1, width >> m) by max(1, height >> m). Shared by the 2D
// textures and each face of a cube map. Float pixels read and written here go through the texel's format.
template <class Texel>
class MipChain {
 public:
  static constexpr bool kFloat = std::is_same_v<Texel, Color>;

  MipChain() = default;
  // With every level down to 1 x 1 when `fullChain`, else level 0 only; all transparent black.
  MipChain(int width, int height, bool fullChain);
  // Levels of a full chain for that size.
  static int FullCount(int width, int height);

  int Count() const { return static_cast<int>(levels_.size()); }
  int Width(int mip) const;
  int Height(int mip) const;
  bool HasLevel(int mip) const { return mip >= 0 && mip < Count(); }
  const std::vector<Texel>& Level(int mip) const { return levels_[static_cast<std::size_t>(mip)]; }
  std::vector<Texel>& Level(int mip) { return levels_[static_cast<std::size_t>(mip)]; }
  // A level as float pixels (empty for a level the chain lacks), and written from them: exactly the level's
  // pixel count, quantised by an 8-bit chain.
  std::vector<Color> Get(int mip) const;
  bool Set(std::span<const Color> pixels, int mip);
  // Row y of a level as float pixels, `to` as wide as the level.
  void ReadRow(int mip, int y, std::span<Color> to) const;
  // Levels 1..n from level 0, each texel the mean of the 2 x 2 block below it (edges clamped): float sums, or
  // for 8-bit texels the integer mean rounded to the nearest step, halves up.
  void Regenerate() { RegenerateFrom(1); }
  // Level 0 written row by row, bottom up, by `writeRow(row, pixels)`, then levels 1..n as Regenerate() makes
  // them, texel for texel: every band in turn, then FinishBands().
  template <class WriteRow>
  void RewriteAndRegenerate(WriteRow&& writeRow) {
    for (int band = 0; band < BandCount(); ++band) RewriteBand(band, writeRow);
    FinishBands();
  }

  // Level 0 rewritten in bands of rows, each of which makes its own share of the first levels: band b holds
  // rows [b R, (b + 1) R) of level 0 for a power of two R no taller than the picture, so the rows it makes at
  // level m (m <= log2 R) read only its own rows. Bands touch disjoint texels and may run on different threads
  // in any order; FinishBands() then makes the levels above from them. The texels are those of Regenerate().
  // The writer gets float pixels holding the row's texels; an 8-bit chain quantises what it leaves there.
  int BandCount() const { return (Height(0) + BandRows() - 1) / BandRows(); }
  template <class WriteRow>
  void RewriteBand(int band, WriteRow&& writeRow) {
    const int width = Width(0);
    const int levels = BandLevels();
    const int first = band * BandRows();
    const int end = std::min(Height(0), first + BandRows());
    for (int y = first; y < end; ++y) {
      const std::span<Texel> row(Level(0).data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                                 static_cast<std::size_t>(width));
      if constexpr (kFloat) {
        writeRow(y, row);
      } else {
        // One row of floats per thread, kept between rows and textures: it stays in the cache.
        thread_local std::vector<Color> floats;
        floats.resize(row.size());
        DecodeRow(row, floats);
        writeRow(y, std::span<Color>(floats));
        EncodeRow(floats, row);
      }
      // Each level-1 row is made as soon as its two rows are written, while they are still in the cache: for
      // large textures a second pass over level 0 costs as much as writing it.
      if (levels >= 1 && y % 2 == 1) RegenerateRow(1, y / 2);
    }
    for (int m = 2; m <= levels; ++m)
      for (int y = first >> m; y < std::min(end >> m, Height(m)); ++y) RegenerateRow(m, y);
  }
  void FinishBands() { RegenerateFrom(BandLevels() + 1); }

 private:
  // Rows per band (a power of two, at most kBandRows, no taller than level 0) and the levels each band makes.
  static constexpr int kBandRows = 32;
  int BandRows() const;
  int BandLevels() const;
  void RegenerateFrom(int mip);
  // Row y of level `mip` from the two rows below it in level mip - 1.
  void RegenerateRow(int mip, int y);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::vector<Texel>> levels_;
};

extern template class MipChain<Color>;
extern template class MipChain<ui::Rgba8>;

}  // namespace engine
