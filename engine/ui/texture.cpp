/*
 * Keeps a picture as one array of rows and replaces it whole, either from a decoded file or from
 * the caller's pixels. The array stays empty until the first successful write, and reads before
 * that build a blank picture of the right size. PixelCount supplies the length used for decoding,
 * reading and checking.
 */
#include "engine/ui/texture.h"

#include "engine/image_decoder.h"
#include "engine/log.h"

namespace engine::ui {

namespace {

// A zero or negative side counts as no pixels, and widening before the multiplication keeps a
// large picture from overflowing int.
std::size_t PixelCount(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

Texture::Texture(std::string name, int width, int height, TextureFormat format, bool mipmaps)
    : name_(std::move(name)), width_(width), height_(height), format_(format), mipmaps_(mipmaps) {}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes) {
  std::string error;
  auto image = ImageDecoder::Decode(bytes, &error);
  if (!image) {
    Log::Error("[Texture] '" + name_ + "' cannot load the image: " + error);
    return false;
  }
  // No member changes before this point, so a failed decode cannot leave a half-updated texture.
  width_ = image->width;
  height_ = image->height;
  format_ = image->hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
  pixels_.resize(PixelCount(width_, height_));
  // The decoded rows are read at four bytes a pixel even when the picture has no alpha.
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4u;
  for (int y = 0; y < height_; ++y) {
    // The file's top row is the texture's last row.
    const std::uint8_t* src = image->rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * rowBytes;
    Rgba8* dst = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    for (int x = 0; x < width_; ++x) dst[x] = {src[x * 4], src[x * 4 + 1], src[x * 4 + 2], src[x * 4 + 3]};
  }
  return true;
}

std::vector<Rgba8> Texture::GetPixels32() const {
  // The blank pixels are made for the caller and not stored, so reading does not allocate the
  // texture's own array.
  if (pixels_.empty()) return std::vector<Rgba8>(PixelCount(width_, height_));
  return pixels_;
}

bool Texture::SetPixels32(std::span<const Rgba8> pixels) {
  if (pixels.size() != PixelCount(width_, height_)) {
    Log::Error("[Texture] '" + name_ + "' needs " + std::to_string(PixelCount(width_, height_)) + " pixels, got " +
               std::to_string(pixels.size()));
    return false;
  }
  pixels_.assign(pixels.begin(), pixels.end());
  return true;
}

}  // namespace engine::ui
