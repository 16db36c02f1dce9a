// PNG and JPEG decoding, chosen by the signature: any bytes give a whole picture within the size limit, or
// an error with its reason, never a crash.

#include "engine/image_decoder.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Sandbox();
  std::string error;
  const auto image = engine::ImageDecoder::Decode(fuzz::AsBytes(data, size), &error);
  if (!image) {
    if (error.empty()) fuzz::Fail("a refused picture gives no reason");
    return 0;
  }
  const int limit = engine::ImageDecoder::kMaxImageSide;
  if (image->width <= 0 || image->height <= 0 || image->width > limit || image->height > limit ||
      image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
    fuzz::Fail("a decoded picture has a size its pixels do not match");
  return 0;
}
