/*
 * Picks the texel type of a mip chain from the texture's format, and copies blocks of texels
 * between two chains whose types may differ.
 */
#include "engine/render/texture_levels.h"

#include <type_traits>

#include "engine/render/texel_format.h"

namespace engine {
namespace {

// The branch is chosen at compile time. Texels of one type pass through unchanged, so an 8-bit
// copy never goes through floats.
template <class To, class From>
To TextureLevelsConvert(const From& texel) {
  if constexpr (std::is_same_v<To, From>)
    return texel;
  else if constexpr (std::is_same_v<To, Color>)
    return ColorFromRgba8(texel);
  else
    return Rgba8FromColor(texel);
}

}  // namespace

TextureLevels::TextureLevels(int width, int height, bool fullChain, ui::TextureFormat format) {
  if (format == ui::TextureFormat::RGBAFloat)
    chain_ = MipChain<Color>(width, height, fullChain);
  else
    chain_ = MipChain<ui::Rgba8>(width, height, fullChain);
}

bool TextureLevels::CopyBlock(const TextureLevels& source, int mip, int x, int y, int width, int height, int dstX,
                              int dstY) {
  if (!source.HasLevel(mip) || !HasLevel(mip)) return false;
  // Visiting both variants at once compiles the loop for each of the four pairs of texel types.
  std::visit(
      [&](const auto& from, auto& to) {
        using To = typename std::decay_t<decltype(to.Level(0))>::value_type;
        const int sw = from.Width(mip);
        const int sh = from.Height(mip);
        const int dw = to.Width(mip);
        const int dh = to.Height(mip);
        const auto& in = from.Level(mip);
        auto& out = to.Level(mip);
        for (int row = 0; row < height; ++row) {
          const int sy = y + row;
          const int dy = dstY + row;
          if (sy < 0 || sy >= sh || dy < 0 || dy >= dh) continue;
          for (int col = 0; col < width; ++col) {
            const int sx = x + col;
            const int dx = dstX + col;
            // With both levels 4 wide, copying 3 columns from x = 2 to dstX = 0 moves 2 to 0 and 3
            // to 1; the third has sx = 4 and is skipped.
            if (sx < 0 || sx >= sw || dx < 0 || dx >= dw) continue;
            out[static_cast<std::size_t>(dy * dw + dx)] = TextureLevelsConvert<To>(in[static_cast<std::size_t>(sy * sw + sx)]);
          }
        }
      },
      source.chain_, chain_);
  // True even when clipping left nothing to copy.
  return true;
}

}  // namespace engine
