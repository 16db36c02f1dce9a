#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/render/texture_levels.h"
#include "engine/ui/texture.h"

namespace engine {

// A texture whose pixels the game reads and writes on the CPU, per mip level, in its format (lightmaps, skybox
// faces): float RGBA when made as such (the default for code), 8-bit RGBA for packaged pictures and any other
// format. Pixels read and write as float colours; writing them into an 8-bit texture quantises each channel,
// as the platforms do (texel_format.h). Apply(true) rebuilds levels 1..n from level 0; Apply(false) keeps the
// levels as written.
class Texture2D : public ui::Texture {
 public:
  Texture2D(std::string name, int width, int height, bool mipChain = true);
  Texture2D(std::string name, int width, int height, ui::TextureFormat format, bool mipChain = true);

  // A packaged PNG, decoded into level 0 of an RGBA32 texture with its mip chain built. Null, with the
  // decoder's error naming the file, when it is missing or not decodable.
  static std::shared_ptr<Texture2D> LoadAsset(std::string_view path);
  // Every level duplicated, in the same format and under the same name.
  static std::shared_ptr<Texture2D> CreateCopy(const Texture2D& source);

  int mipCount() const { return mips_.Count(); }
  int MipWidth(int mip) const { return mips_.Width(mip); }
  int MipHeight(int mip) const { return mips_.Height(mip); }
  // Empty for a level the texture does not have.
  std::vector<Color> GetPixels(int mip = 0) const;
  // Needs exactly the level's pixel count; false (nothing written) otherwise.
  bool SetPixels(std::span<const Color> pixels, int mip = 0);
  // Row y of a level into `to`, as wide as the level.
  void ReadRow(int mip, int y, std::span<Color> to) const { mips_.ReadRow(mip, y, to); }
  // The texels as stored: the blending loops read rows from them rather than copy every level per step.
  const TextureLevels& Levels() const { return mips_; }
  void Apply(bool updateMips = true);
  // Level 0 written row by row, bottom up, by `writeRow(row, pixels)`, then Apply(true), in one pass over level 0;
  // the writer sees the row's texels as float pixels, quantised afterwards for an 8-bit texture.
  template <class WriteRow>
  void RewriteAndApply(WriteRow&& writeRow) {
    mips_.RewriteAndRegenerate(writeRow);
    ui::Texture::Apply();
  }
  // The same rewrite in bands of rows that may run on different threads at once (MipChain::RewriteBand);
  // FinishRewrite(), once every band is written, makes the levels above them and applies.
  int RewriteBandCount() const { return mips_.BandCount(); }
  template <class WriteRow>
  void RewriteBand(int band, WriteRow&& writeRow) {
    mips_.RewriteBand(band, writeRow);
  }
  void FinishRewrite() {
    mips_.FinishBands();
    ui::Texture::Apply();
  }
  // Copies a block of one level of `source` to (dstX, dstY) of the same level here, clipped to both;
  // false when the level is missing on either side.
  bool CopyBlock(const Texture2D& source, int mip, int x, int y, int width, int height, int dstX, int dstY);

 private:
  TextureLevels mips_;
};

// The six faces of a cube map, in the engine's order.
enum class CubemapFace { NegativeX = 0, NegativeY = 1, NegativeZ = 2, PositiveX = 3, PositiveY = 4, PositiveZ = 5 };
inline constexpr std::array<CubemapFace, 6> kCubemapFaces{CubemapFace::NegativeX, CubemapFace::NegativeY,
                                                          CubemapFace::NegativeZ, CubemapFace::PositiveX,
                                                          CubemapFace::PositiveY, CubemapFace::PositiveZ};

// A cube map of square faces with a mip chain each (reflection probes), in its format as Texture2D.
class Cubemap : public ui::Texture {
 public:
  Cubemap(std::string name, int size, bool mipChain = true);
  Cubemap(std::string name, int size, ui::TextureFormat format, bool mipChain = true);

  // Six packaged PNG faces "<path>/NegX", "NegY", "NegZ", "PosX", "PosY", "PosZ" of one square size. Null,
  // with an error naming the face, when one is missing, not decodable or of another size. RGBA32.
  static std::shared_ptr<Cubemap> LoadAsset(std::string_view path);
  static std::shared_ptr<Cubemap> CreateCopy(const Cubemap& source);
  static const char* FaceFileName(CubemapFace face);

  bool Is2D() const override { return false; }
  int mipCount() const { return faces_[0].Count(); }
  std::vector<Color> GetPixels(CubemapFace face, int mip = 0) const;
  bool SetPixels(std::span<const Color> pixels, CubemapFace face, int mip = 0);
  const TextureLevels& Levels(CubemapFace face) const { return Face(face); }
  void Apply(bool updateMips = true);
  // Level 0 of each face rewritten in bands, as Texture2D::RewriteBand; FinishRewrite() after every band of
  // every face gives the texels of writing the faces and then Apply(true).
  int RewriteBandCount() const { return faces_[0].BandCount(); }
  template <class WriteRow>
  void RewriteBand(CubemapFace face, int band, WriteRow&& writeRow) {
    Face(face).RewriteBand(band, writeRow);
  }
  void FinishRewrite();

 private:
  TextureLevels& Face(CubemapFace face) { return faces_[static_cast<std::size_t>(face)]; }
  const TextureLevels& Face(CubemapFace face) const { return faces_[static_cast<std::size_t>(face)]; }
  std::array<TextureLevels, 6> faces_;
};

}  // namespace engine
