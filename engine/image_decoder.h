#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Pixels of a decoded picture: 8-bit red, green, blue, alpha per pixel, rows from the TOP row down, as the
// file stores them. `hasAlpha` tells whether the file carried an alpha channel (else every alpha is 255).
struct DecodedImage {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  std::vector<std::uint8_t> rgba;
};

// PNG and JPEG by their signatures, through the libraries' checked APIs. Pictures wider or taller than
// kMaxImageSide are refused, so a hostile header cannot ask for gigabytes. Absent, with the reason in `error`,
// for anything that is not a whole, valid picture of a known kind; never crashes on malformed bytes.
class ImageDecoder {
 public:
  static constexpr int kMaxImageSide = 8192;

  static bool IsPng(std::span<const std::uint8_t> bytes);
  static bool IsJpeg(std::span<const std::uint8_t> bytes);
  static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  static std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  static std::optional<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  // A PNG of the pixels (top row first), RGBA when `hasAlpha`, else RGB; tests and tools make fixtures with it.
  static std::vector<std::uint8_t> EncodePng(const DecodedImage& image);
  // A baseline JPEG of the pixels' colour (alpha dropped), at the given quality 1..100.
  static std::vector<std::uint8_t> EncodeJpeg(const DecodedImage& image, int quality = 90);
};

}  // namespace engine
