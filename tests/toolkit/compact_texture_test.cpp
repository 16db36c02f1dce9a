/*
 * Tests a texture that stores colour and alpha as separate byte blocks and joins them when loaded.
 * The fixture provides a 2 x 2 colour image and a log capture; each test sets the alpha data and
 * its compression, calls LoadTexture and looks at the pixels or the logged errors.
 */
#include "toolkit/compact_texture.h"

#include <gtest/gtest.h>

#include "engine/image_decoder.h"
#include "engine/log.h"

namespace toolkit {
namespace {

class CompactTextureTest : public ::testing::Test {
 protected:
  CompactTextureTest() {
    // The 16 bytes are 2 x 2 pixels of four bytes, each byte 90, with alpha switched off.
    engine::DecodedImage colour{2, 2, false, std::vector<std::uint8_t>(16, 90)};
    texture._width = 2;
    texture._height = 2;
    texture._rgbData = engine::ImageDecoder::EncodePng(colour);
  }
  CompactTexture texture;
  engine::LogCapture log;
};

TEST_F(CompactTextureTest, WithoutAlphaReturnsTheDecodedImage) {
  auto result = texture.LoadTexture();
  EXPECT_EQ(result->GetFormat(), engine::ui::TextureFormat::RGB24);
  EXPECT_EQ(result->GetPixels32()[0].r, 90);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(CompactTextureTest, RawAlphaIsLaidOverThePixelsBottomUp) {
  texture._alphaData = {1, 2, 3, 4};
  auto result = texture.LoadTexture();
  EXPECT_EQ(result->GetFormat(), engine::ui::TextureFormat::ARGB32);
  auto pixels = result->GetPixels32();
  // Raw alpha is one byte per pixel in the texture's own order: byte i goes to pixel i, giving 1,
  // 2, 3 and 4 with no row flip.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pixels[static_cast<std::size_t>(i)].a, i + 1);
  EXPECT_EQ(pixels[3].r, 90);
}

TEST_F(CompactTextureTest, PngAlphaIsDecoded) {
  // Alpha is the fourth byte of a pixel, so the top row holds 10 and 20 and the bottom row 30 and
  // 40.
  engine::DecodedImage alpha{2, 2, true, {0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 30, 0, 0, 0, 40}};
  texture._alphaData = engine::ImageDecoder::EncodePng(alpha);
  texture._alphaCompression = AlphaCompression::Png;
  auto pixels = texture.LoadTexture()->GetPixels32();
  // The file's top row is the texture's row 1.
  EXPECT_EQ(pixels[0].a, 30);
  EXPECT_EQ(pixels[2].a, 10);
}

TEST_F(CompactTextureTest, BadAlphaIsAnErrorAndLeavesOpaquePixels) {
  struct Case {
    AlphaCompression kind;
    std::vector<std::uint8_t> data;
    const char* message;
  };
  // The cases fail for different reasons: the Zip data has the right length but an unsupported
  // kind, the raw data has 2 bytes for 4 pixels, and the Png data is no image.
  const Case cases[] = {
      {AlphaCompression::Zip, {1, 2, 3, 4}, "Unsupported alpha compression type Zip"},
      {AlphaCompression::None, {1, 2}, "Can't load alpha channel"},
      {AlphaCompression::Png, {1, 2, 3}, "Can't load alpha channel"},
  };
  for (const auto& c : cases) {
    // Two cases share a message, so without clearing, the earlier error could satisfy the later
    // check.
    log.Clear();
    texture._alphaCompression = c.kind;
    texture._alphaData = c.data;
    auto pixels = texture.LoadTexture()->GetPixels32();
    EXPECT_EQ(pixels[0].a, 255) << c.message;
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, c.message)) << c.message;
  }
}

TEST_F(CompactTextureTest, UndecodableColourIsReported) {
  texture._rgbData = {1, 2, 3};
  texture.LoadTexture();
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "Can't load texture data for ''"));
}

}  // namespace
}  // namespace toolkit
