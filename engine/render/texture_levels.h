#pragma once

#include <span>
#include <variant>
#include <vector>

#include "engine/color.h"
#include "engine/render/mip_chain.h"
#include "engine/ui/texture.h"

namespace engine {

// The mip chain of one picture kept in its texture's format: float RGBA for a float texture, 8-bit RGBA for
// every other format (as the interface textures keep them), a quarter of the bytes to move per texel. Reads
// and writes go through float pixels either way (MipChain).
class TextureLevels {
  // Defined first: the members below deduce their results from these.
  template <class F>
  decltype(auto) Visit(F&& f) const {
    return std::visit(f, chain_);
  }
  template <class F>
  decltype(auto) Visit(F&& f) {
    return std::visit(f, chain_);
  }

 public:
  TextureLevels() = default;
  TextureLevels(int width, int height, bool fullChain, ui::TextureFormat format);

  bool IsFloat() const { return std::holds_alternative<MipChain<Color>>(chain_); }
  int Count() const { return Visit([](const auto& c) { return c.Count(); }); }
  int Width(int mip) const { return Visit([&](const auto& c) { return c.Width(mip); }); }
  int Height(int mip) const { return Visit([&](const auto& c) { return c.Height(mip); }); }
  bool HasLevel(int mip) const { return mip >= 0 && mip < Count(); }
  std::vector<Color> Get(int mip) const { return Visit([&](const auto& c) { return c.Get(mip); }); }
  bool Set(std::span<const Color> pixels, int mip) { return Visit([&](auto& c) { return c.Set(pixels, mip); }); }
  void ReadRow(int mip, int y, std::span<Color> to) const { Visit([&](const auto& c) { c.ReadRow(mip, y, to); }); }
  void Regenerate() { Visit([](auto& c) { c.Regenerate(); }); }
  int BandCount() const { return Visit([](const auto& c) { return c.BandCount(); }); }
  template <class WriteRow>
  void RewriteBand(int band, WriteRow&& writeRow) {
    Visit([&](auto& c) { c.RewriteBand(band, writeRow); });
  }
  template <class WriteRow>
  void RewriteAndRegenerate(WriteRow&& writeRow) {
    Visit([&](auto& c) { c.RewriteAndRegenerate(writeRow); });
  }
  void FinishBands() { Visit([](auto& c) { c.FinishBands(); }); }
  // A block of one level copied from `source` to (dstX, dstY) here, clipped to both, converted where the two
  // formats differ; false when the level is missing on either side.
  bool CopyBlock(const TextureLevels& source, int mip, int x, int y, int width, int height, int dstX, int dstY);

  // The stored texels, for code that must see the format itself; null for the other format.
  template <class Texel>
  const MipChain<Texel>* As() const {
    return std::get_if<MipChain<Texel>>(&chain_);
  }
  template <class Texel>
  MipChain<Texel>* As() {
    return std::get_if<MipChain<Texel>>(&chain_);
  }

 private:
  std::variant<MipChain<Color>, MipChain<ui::Rgba8>> chain_;
};

}  // namespace engine
