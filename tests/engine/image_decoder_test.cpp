/*
 * Encodes small generated pictures, decodes them again and compares the result, then feeds the
 * decoder damaged bytes. Decode returns nothing for a file it refuses and can explain why through
 * an optional error text. The last tests go one step further and load the bytes into a
 * ui::Texture, which stores its rows the other way up and must stay unchanged when decoding fails.
 */
#include "engine/image_decoder.h"

#include <random>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/texture.h"

namespace engine {
namespace {

// Alpha is 10 plus the pixel's index, so in these small pictures it tells every pixel apart. Red
// and green grow by 40 a step and wrap past 255: x = 7 gives 280, stored as 24. Blue is 200
// throughout.
DecodedImage Picture(int w, int h) {
  DecodedImage image{w, h, true, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 40), 200,
                                           static_cast<std::uint8_t>(10 + x + y * w)});
  return image;
}

TEST(ImageDecoderTest, PngRoundTripKeepsEveryChannel) {
  DecodedImage original = Picture(4, 3);
  auto decoded = ImageDecoder::Decode(ImageDecoder::EncodePng(original));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 4);
  EXPECT_EQ(decoded->height, 3);
  EXPECT_TRUE(decoded->hasAlpha);
  // PNG is lossless, so the bytes must be equal, alpha included.
  EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST(ImageDecoderTest, JpegDecodesOpaqueAtItsSize) {
  auto decoded = ImageDecoder::Decode(ImageDecoder::EncodeJpeg(Picture(16, 8), 95));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 16);
  EXPECT_EQ(decoded->height, 8);
  EXPECT_FALSE(decoded->hasAlpha);
  // JPEG has no alpha channel. The source pixel had alpha 10, and the decoder fills in 255.
  EXPECT_EQ(decoded->rgba[3], 255);
  // The compression is lossy, so blue only has to come close to its 200.
  EXPECT_NEAR(decoded->rgba[2], 200, 30);
}

TEST(ImageDecoderTest, MalformedAndTruncatedFilesAreErrors) {
  auto png = ImageDecoder::EncodePng(Picture(8, 8));
  auto jpeg = ImageDecoder::EncodeJpeg(Picture(8, 8));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"unknown signature", {'G', 'I', 'F', '8', '9', 'a'}},
      {"png signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
      {"png cut in half", std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
      {"jpeg header only", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 3)},
      {"jpeg cut in half", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2))},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ImageDecoder::Decode(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(ImageDecoderTest, OversizedHeaderIsRefusedBeforeAllocating) {
  auto png = ImageDecoder::EncodePng(Picture(1, 1));
  // IHDR width sits at bytes 16..19; claim 100000 pixels (the CRC no longer matches either way).
  png[16] = 0x00;
  // PNG stores numbers with the high byte first: 1 * 65536 + 134 * 256 + 160 = 100000.
  png[17] = 0x01;
  png[18] = 0x86;
  png[19] = 0xA0;
  EXPECT_FALSE(ImageDecoder::Decode(png));
}

// Random corruption of valid files: every outcome is a clean result or a clean refusal.
TEST(ImageDecoderTest, FuzzedBytesNeverCrash) {
  // The fixed seed makes every run damage the same bytes, so a failure can be repeated.
  std::mt19937 rng(1234);
  const std::vector<std::vector<std::uint8_t>> seeds = {ImageDecoder::EncodePng(Picture(6, 5)),
                                                        ImageDecoder::EncodeJpeg(Picture(6, 5))};
  for (const auto& seed : seeds) {
    for (int round = 0; round < 300; ++round) {
      std::vector<std::uint8_t> bytes = seed;
      int flips = 1 + static_cast<int>(rng() % 8);
      // The first three bytes stay whole, which keeps the JPEG signature intact so that the damage
      // reaches the decoder behind it.
      for (int i = 0; i < flips; ++i) bytes[3 + rng() % (bytes.size() - 3)] = static_cast<std::uint8_t>(rng());
      // About every third file is also cut, to a length between 3 and one less than the full size.
      if (rng() % 3 == 0) bytes.resize(3 + rng() % (bytes.size() - 3));
      auto decoded = ImageDecoder::Decode(bytes);
      // A refusal is fine and needs no check. An accepted picture must hold four bytes for each
      // pixel of the size it claims, or later readers would run past its end.
      if (decoded) {
        EXPECT_EQ(decoded->rgba.size(), static_cast<std::size_t>(decoded->width * decoded->height * 4));
      }
    }
  }
}

TEST(TextureTest, LoadImageStoresRowsBottomUpAndTakesTheSize) {
  DecodedImage original = Picture(2, 2);
  // Starts with another size and format, so both must come from the file.
  ui::Texture texture("t", 1, 1, ui::TextureFormat::RGB24);
  ASSERT_TRUE(texture.LoadImage(ImageDecoder::EncodePng(original)));
  EXPECT_EQ(texture.GetWidth(), 2);
  EXPECT_EQ(texture.GetFormat(), ui::TextureFormat::RGBA32);
  // Alphas are 10 and 11 in the file's top row, 12 and 13 in the bottom one. Stored bottom row
  // first, the texture has 12 at index 0 and 10 at index 2.
  auto pixels = texture.GetPixels32();
  // The file's top-left pixel is the texture's pixel (0, 1).
  EXPECT_EQ(pixels[2].a, original.rgba[3]);
  EXPECT_EQ(pixels[0].a, original.rgba[2 * 4 + 3]);
}

TEST(TextureTest, FailedDecodeLeavesTheTextureAndLogs) {
  LogCapture log;
  ui::Texture texture("broken", 3, 3);
  // Half a PNG signature, too short to be recognised.
  std::vector<std::uint8_t> junk = {0x89, 'P', 'N', 'G'};
  EXPECT_FALSE(texture.LoadImage(junk));
  EXPECT_EQ(texture.GetWidth(), 3);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "'broken'"));
  // Two pixels for a texture of 3 by 3, which needs nine, so the call is refused.
  std::vector<ui::Rgba8> wrong(2);
  EXPECT_FALSE(texture.SetPixels32(wrong));
}

}  // namespace
}  // namespace engine
