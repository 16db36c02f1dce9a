/*
 * Loads a colour image and an optional alpha channel from separate files and merges them into one
 * texture. DeclareFields fills the byte arrays when an asset is read, and LoadTexture decodes them
 * on each call. With alpha data it copies the colour pixels out, lets DecompressAlpha overwrite
 * their alpha, and builds a second texture from the result.
 */
#include "toolkit/compact_texture.h"

#include "engine/log.h"
#include "engine/resources.h"

namespace toolkit {

void CompactTexture::DeclareFields(engine::FieldSink& f) {
  f("_width", _width);
  f("_height", _height);
  f("_rgbFile", rgbFile_);
  f("_alphaFile", alphaFile_);
  f("_alphaCompression", _alphaCompression);
  if (f.IsReading()) {
    // A file that cannot be loaded leaves an empty array. For the alpha file this makes HasAlpha()
    // false, so the image is then treated as having no alpha.
    if (!rgbFile_.empty()) _rgbData = engine::Resources::LoadBytes(rgbFile_).value_or(std::vector<std::uint8_t>());
    if (!alphaFile_.empty())
      _alphaData = engine::Resources::LoadBytes(alphaFile_).value_or(std::vector<std::uint8_t>());
  }
}

std::string CompactTexture::DisplayName() const { return GetName(); }

std::shared_ptr<engine::ui::Texture> CompactTexture::LoadTexture() const {
  auto texture = std::make_shared<engine::ui::Texture>(DisplayName(), _width, _height,
                                                       engine::ui::TextureFormat::RGB24, false);
  const bool decoded = texture->LoadImage(_rgbData);
  if (!decoded) engine::Log::Error("Can't load texture data for '" + DisplayName() + "'");
  if (!HasAlpha()) return texture;
  auto pixels = texture->GetPixels32();
  // Declared and decoded sizes must agree, or the alpha bytes would be laid over the wrong pixels.
  if (decoded && (texture->GetWidth() != _width || texture->GetHeight() != _height)) {
    engine::Log::Error("Can't load texture data for '" + DisplayName() + "': the image is " +
                       std::to_string(texture->GetWidth()) + "x" + std::to_string(texture->GetHeight()) +
                       ", declared " + std::to_string(_width) + "x" + std::to_string(_height));
    return texture;
  }
  // Changes nothing after a good decode, as the sizes already agree. After a failed one it gives
  // the buffer the declared size that the ARGB32 texture is created with.
  pixels.resize(static_cast<std::size_t>(std::max(_width, 0)) * static_cast<std::size_t>(std::max(_height, 0)));
  // Releases the colour texture before the second one is allocated, as its pixels are already
  // copied.
  texture.reset();
  DecompressAlpha(pixels);
  auto result = std::make_shared<engine::ui::Texture>(DisplayName(), _width, _height,
                                                      engine::ui::TextureFormat::ARGB32, false);
  result->SetPixels32(pixels);
  result->Apply();
  return result;
}

// The decoders' results are not passed on: if one fails, the pixels keep the alpha they had and
// LoadTexture still builds its texture from them.
void CompactTexture::DecompressAlpha(std::span<engine::ui::Rgba8> pixels) const {
  switch (_alphaCompression) {
    case AlphaCompression::Png:
      DecompressAlphaPng(_width, _height, _alphaData, pixels);
      return;
    case AlphaCompression::None:
      DecompressAlphaNone(_width, _height, _alphaData, pixels);
      return;
    // Zip ends up here, leaving the pixels as they were.
    default:
      engine::Log::Error("Unsupported alpha compression type " + core::EnumToString(_alphaCompression));
  }
}

bool CompactTexture::DecompressAlphaNone(int width, int height, std::span<const std::uint8_t> alpha,
                                         std::span<engine::ui::Rgba8> pixels) {
  // Clamping comes before the cast because a negative size would become a huge unsigned count.
  const std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
  // Checked before any write, so a refusal leaves all pixels untouched. A 4x2 image needs at least
  // 8 alpha bytes; extra ones are ignored.
  if (alpha.size() < count || pixels.size() < count) {
    engine::Log::Error("Can't load alpha channel: " + std::to_string(alpha.size()) + " alpha bytes for " +
                       std::to_string(count) + " pixels");
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) pixels[i].a = alpha[i];
  return true;
}

bool CompactTexture::DecompressAlphaPng(int width, int height, std::span<const std::uint8_t> compressed,
                                        std::span<engine::ui::Rgba8> pixels) {
  engine::ui::Texture alpha("alpha", width, height, engine::ui::TextureFormat::Alpha8, false);
  if (!alpha.LoadImage(compressed) || alpha.GetWidth() != width || alpha.GetHeight() != height) {
    engine::Log::Error("Can't load alpha channel");
    return false;
  }
  auto decoded = alpha.GetPixels32();
  // The shorter of the two buffers sets the count, so neither is overrun.
  const std::size_t count = std::min(decoded.size(), pixels.size());
  for (std::size_t i = 0; i < count; ++i) pixels[i].a = decoded[i].a;
  return true;
}

}  // namespace toolkit
