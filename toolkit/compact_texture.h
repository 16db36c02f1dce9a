#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/enum_info.h"
#include "engine/assets.h"
#include "engine/field_binder.h"
#include "engine/ui/texture.h"

namespace toolkit {

#define GLIMMER_ALPHA_COMPRESSION(X) X(None, 0) X(Png, 1) X(Zip, 2)
GLIMMER_ENUM(AlphaCompression, GLIMMER_ALPHA_COMPRESSION)

// A colour image (PNG or JPEG) with a separate alpha channel. The pixels are in the engine's order: rows
// from the bottom up, each left to right.
class CompactTexture : public engine::DataAsset {
 public:
  std::int32_t _width = 0;
  std::int32_t _height = 0;
  std::vector<std::uint8_t> _rgbData;
  std::vector<std::uint8_t> _alphaData;
  AlphaCompression _alphaCompression = AlphaCompression::None;

  bool HasAlpha() const { return !_alphaData.empty(); }
  AlphaCompression AlphaCompressionType() const { return _alphaCompression; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  std::size_t DataSize() const { return _rgbData.size() + _alphaData.size(); }

  // The decoded colour image; with alpha data, an ARGB32 copy carrying that alpha. Failures are logged and a
  // texture is still returned.
  std::shared_ptr<engine::ui::Texture> LoadTexture() const;
  void DecompressAlpha(std::span<engine::ui::Rgba8> pixels) const;
  // Pixel i's alpha = alpha byte i. Data shorter than the pixels is refused with an error line.
  static bool DecompressAlphaNone(int width, int height, std::span<const std::uint8_t> alpha,
                                  std::span<engine::ui::Rgba8> pixels);
  static bool DecompressAlphaPng(int width, int height, std::span<const std::uint8_t> compressed,
                                 std::span<engine::ui::Rgba8> pixels);

 protected:
  // The byte arrays are packaged as the resource paths of their files ("_rgbFile", "_alphaFile").
  void DeclareFields(engine::FieldSink& f) override;

 private:
  std::string DisplayName() const;

  std::string rgbFile_;
  std::string alphaFile_;
};

}  // namespace toolkit
