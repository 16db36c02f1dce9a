/*
 * Tests textures from single texels up to scene lighting. Mip levels are compared with a plain
 * reference filter written here, through each route that can fill a texture, for float and 8-bit
 * texels. Further tests cover the conversion between the two formats, copies, and loading pictures
 * from packaged files. The scene tests write small JSON scenes, load them and read the lighting
 * settings back, including their reset when another scene takes over.
 */
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/image_decoder.h"
#include "engine/render/texel_format.h"
#include "engine/resources.h"
#include "engine/scene_loader.h"
#include "engine/stand_in_components.h"
#include "engine/world.h"
#include "../scene_test_types.h"

namespace engine::testing {
namespace {

// Every byte, alpha included, has the same value, so each mip level of the picture must have it
// too and any level can be checked against one number.
std::string Png(int width, int height, std::uint8_t value) {
  DecodedImage image{width, height, true, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), value)};
  const auto bytes = ImageDecoder::EncodePng(image);
  return std::string(bytes.begin(), bytes.end());
}

struct LightingTest : SceneFixture, ::testing::Test {
  // Runs in the constructor, so the registration is done before a test body loads its first scene.
  LightingTest() { RegisterStandInComponents(); }
};

TEST(MipChainTest, LevelsHalveDownToOneAndRegenerateAsTwoByTwoMeans) {
  Texture2D texture("t", 4, 2);
  ASSERT_EQ(texture.mipCount(), 3);  // 4x2, 2x1, 1x1
  EXPECT_EQ(texture.MipWidth(1), 2);
  EXPECT_EQ(texture.MipHeight(1), 1);
  EXPECT_EQ(texture.MipHeight(2), 1);
  std::vector<Color> level0;
  // Red counts the texels so that each mean is distinct, while the constant blue must come through
  // unchanged.
  for (int i = 0; i < 8; ++i) level0.push_back(Color{static_cast<float>(i), 0.f, 1.f, 1.f});
  ASSERT_TRUE(texture.SetPixels(level0, 0));
  texture.Apply(true);
  // Row 0 is 0 1 2 3, row 1 is 4 5 6 7: (0+1+4+5)/4 = 2.5, (2+3+6+7)/4 = 4.5, then (2.5+4.5)/2 with the
  // single row clamped onto itself.
  const auto level1 = texture.GetPixels(1);
  ASSERT_EQ(level1.size(), 2u);
  EXPECT_FLOAT_EQ(level1[0].r, 2.5f);
  EXPECT_FLOAT_EQ(level1[1].r, 4.5f);
  EXPECT_FLOAT_EQ(texture.GetPixels(2)[0].r, 3.5f);
  EXPECT_FLOAT_EQ(texture.GetPixels(2)[0].b, 1.f);

  // Without regeneration the written levels stay as written.
  const std::vector<Color> marker(2, Color{9.f, 9.f, 9.f, 9.f});
  // The marker is written over level 1 after it was generated, so a second generation would show
  // up as 2.5 again.
  ASSERT_TRUE(texture.SetPixels(marker, 1));
  texture.Apply(false);
  EXPECT_FLOAT_EQ(texture.GetPixels(1)[0].r, 9.f);
  // This texture has levels 0 to 2; asking for one past the end gives an empty list.
  EXPECT_TRUE(texture.GetPixels(3).empty());
  // Level 0 has eight texels and the marker two, so the write is refused.
  EXPECT_FALSE(texture.SetPixels(marker, 0)) << "a level takes exactly its pixel count";
}

// The box filter as stated: texel (x, y) of level m is mean(a, b, c, d) over texels (2x, 2y), (2x + 1, 2y),
// (2x, 2y + 1), (2x + 1, 2y + 1) of level m - 1, each index clamped to its level.
template <class Texel, class Mean>
std::vector<std::vector<Texel>> StatedChainOf(std::vector<Texel> level0, int width, int height, Mean mean) {
  // Each level is computed from the one before, not from level 0. A 7x5 picture gives 3x2 and then
  // 1x1, and the loop goes on until both sides are 1.
  std::vector<std::vector<Texel>> levels{std::move(level0)};
  for (int w = width, h = height; w > 1 || h > 1;) {
    const int dw = std::max(1, w / 2);
    const int dh = std::max(1, h / 2);
    // A reference into the outer vector: it is valid only until the push_back below, which may
    // move the levels, so the new level is built in a separate vector first.
    const auto& src = levels.back();
    std::vector<Texel> dst;
    for (int y = 0; y < dh; ++y)
      for (int x = 0; x < dw; ++x) {
        // The clamp matters when a side is already 1: index 2x + 1 would be 1 and is pulled back
        // to 0, so the same texel is counted twice.
        auto at = [&](int sx, int sy) { return src[static_cast<std::size_t>(std::min(sy, h - 1) * w + std::min(sx, w - 1))]; };
        dst.push_back(mean(at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1)));
      }
    levels.push_back(std::move(dst));
    w = dw;
    h = dh;
  }
  return levels;
}

// Float texels: (a + b + c + d) * 0.25, summed in that order.
std::vector<std::vector<Color>> StatedChain(std::vector<Color> level0, int width, int height) {
  // Float addition depends on its order, so a texture that adds the four texels differently can
  // miss the exact comparison in the last bit.
  return StatedChainOf(std::move(level0), width, height, [](const Color& a, const Color& b, const Color& c, const Color& d) {
    return Color{(a.r + b.r + c.r + d.r) * 0.25f, (a.g + b.g + c.g + d.g) * 0.25f, (a.b + b.b + c.b + d.b) * 0.25f,
                 (a.a + b.a + c.a + d.a) * 0.25f};
  });
}

// 8-bit texels: the integer mean of each channel rounded to the nearest step, halves up, read back as floats.
std::vector<std::vector<Color>> StatedByteChain(std::vector<ui::Rgba8> level0, int width, int height) {
  const auto bytes = StatedChainOf(std::move(level0), width, height,
                                   [](const ui::Rgba8& a, const ui::Rgba8& b, const ui::Rgba8& c, const ui::Rgba8& d) {
                                     // The parameters are ints, so four bytes can't overflow.
                                     // Adding 2 before the division rounds halves up: a sum of 2
                                     // gives 4 / 4 = 1, a sum of 1 gives 3 / 4 = 0.
                                     auto mean = [](int p, int q, int r, int s) {
                                       return static_cast<std::uint8_t>((p + q + r + s + 2) / 4);
                                     };
                                     return ui::Rgba8{mean(a.r, b.r, c.r, d.r), mean(a.g, b.g, c.g, d.g),
                                                      mean(a.b, b.b, c.b, d.b), mean(a.a, b.a, c.a, d.a)};
                                   });
  // Converted only after the whole chain is built, because each level must start from the rounded
  // bytes of the previous one; averaging floats would carry fractions along.
  std::vector<std::vector<Color>> levels;
  for (const auto& level : bytes) {
    std::vector<Color> floats;
    for (const ui::Rgba8& p : level) floats.push_back(Color{p.r / 255.f, p.g / 255.f, p.b / 255.f, p.a / 255.f});
    levels.push_back(std::move(floats));
  }
  return levels;
}

// Compares with == and no tolerance. By that rule a NaN never matches and -0 equals 0, so callers
// pass ordinary numbers.
void ExpectSameBits(const std::vector<Color>& got, const std::vector<Color>& want, const std::string& where) {
  // Stops before the loop could index past the shorter list. It returns from this helper only, and
  // the calling test goes on.
  ASSERT_EQ(got.size(), want.size()) << where;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].r, want[i].r) << where << " texel " << i;
    EXPECT_EQ(got[i].g, want[i].g) << where << " texel " << i;
    EXPECT_EQ(got[i].b, want[i].b) << where << " texel " << i;
    EXPECT_EQ(got[i].a, want[i].a) << where << " texel " << i;
  }
}

TEST(MipChainTest, RegeneratedLevelsMatchTheStatedBoxFilterBitForBitOnEveryShape) {
  // Odd sides drop their last row or column; a side of one is clamped onto itself; thirds do not add exactly;
  // taller pictures are rewritten in several bands of rows, the last one short.
  const std::pair<int, int> shapes[] = {{8, 8}, {7, 5}, {1, 6}, {6, 1}, {3, 3}, {2, 9}, {5, 70}, {64, 64}, {1, 65}, {9, 100}};
  // Three textures get the same level 0 by different routes: all pixels at once, row by row, and
  // band by band. All must end with the reference chain.
  for (const auto& [width, height] : shapes) {
    const std::string shape = std::to_string(width) + "x" + std::to_string(height);
    std::vector<Color> level0;
    for (int i = 0; i < width * height; ++i) {
      const float v = static_cast<float>(i);
      // Thirds, sevenths, tenths and elevenths have no exact binary form, so a change in the order
      // of the sums is likely to show.
      level0.push_back(Color{v / 3.f, 1.f / (v + 7.f), 0.1f * v, 1.f - v / 11.f});
    }
    const auto want = StatedChain(level0, width, height);
    Texture2D applied("applied", width, height);
    ASSERT_EQ(applied.mipCount(), static_cast<int>(want.size())) << shape;
    ASSERT_TRUE(applied.SetPixels(level0, 0));
    applied.Apply(true);
    // The same level 0 written row by row, with level 1 made as the rows arrive.
    Texture2D rewritten("rewritten", width, height);
    rewritten.RewriteAndApply([&](int y, std::span<Color> row) {
      // A failed ASSERT leaves only this callback, which skips the copy for that row.
      ASSERT_EQ(row.size(), static_cast<std::size_t>(width));
      std::copy_n(level0.begin() + y * width, width, row.begin());
    });
    // Band by band from the last, as threads may take them.
    Texture2D banded("banded", width, height);
    // Going backwards shows that no band relies on an earlier one being done. FinishRewrite comes
    // after the last of them and completes the levels.
    for (int band = banded.RewriteBandCount() - 1; band >= 0; --band)
      banded.RewriteBand(band, [&](int y, std::span<Color> row) {
        std::copy_n(level0.begin() + y * width, width, row.begin());
      });
    banded.FinishRewrite();
    // However many bands were written, the rewrite counts as a single upload.
    EXPECT_EQ(banded.GetUploadCount(), 1) << shape;
    // Shapes of at least 64 rows must be split, otherwise the band test would prove nothing.
    // Shorter ones may fit in one band.
    if (height >= 64) {
      EXPECT_GT(banded.RewriteBandCount(), 1) << shape;
    }
    for (int m = 0; m < applied.mipCount(); ++m) {
      ExpectSameBits(applied.GetPixels(m), want[static_cast<std::size_t>(m)], shape + " applied level " + std::to_string(m));
      ExpectSameBits(rewritten.GetPixels(m), want[static_cast<std::size_t>(m)], shape + " rewritten level " + std::to_string(m));
      ExpectSameBits(banded.GetPixels(m), want[static_cast<std::size_t>(m)], shape + " banded level " + std::to_string(m));
    }
  }
}

TEST(MipChainTest, ACopyOwnsItsPixelsAndABlockCopyClipsToBothTextures) {
  Texture2D source("s", 4, 4);
  std::vector<Color> pixels;
  for (int i = 0; i < 16; ++i) pixels.push_back(Color{static_cast<float>(i), 0.f, 0.f, 1.f});
  source.SetPixels(pixels, 0);
  // Taken before the first pixel changes. Writing 100 to the copy must leave the source's 0 in
  // place.
  auto copy = Texture2D::CreateCopy(source);
  pixels[0].r = 100.f;
  ASSERT_TRUE(copy->SetPixels(pixels, 0));
  EXPECT_FLOAT_EQ(source.GetPixels(0)[0].r, 0.f);

  Texture2D dest("d", 4, 4);
  // Reads from level 0 at (2, 1), a block 5 wide and 2 high, and writes it at (1, 0). Only two
  // source columns remain from x = 2, so two texels per row are copied and the call still
  // succeeds.
  ASSERT_TRUE(dest.CopyBlock(source, 0, 2, 1, 5, 2, 1, 0));  // wider than either side: clipped
  const auto got = dest.GetPixels(0);
  // Source texel (2, 1) has index 1 * 4 + 2 = 6, and the red channel holds the index.
  EXPECT_FLOAT_EQ(got[1].r, 6.f);   // source (2, 1) at (1, 0)
  EXPECT_FLOAT_EQ(got[2].r, 7.f);   // source (3, 1)
  EXPECT_FLOAT_EQ(got[3].r, 0.f);   // source (4, 1) lies outside: untouched
  EXPECT_FLOAT_EQ(got[5].r, 10.f);  // source (2, 2) at (1, 1)
  EXPECT_FLOAT_EQ(got[9].r, 0.f);   // the block's two rows end at row 1
  // The source has only levels 0 to 2, so level 5 is refused outright rather than clipped.
  EXPECT_FALSE(dest.CopyBlock(source, 5, 0, 0, 1, 1, 0, 0));
}

TEST(MipChainTest, CubeMapFacesKeepTheirOrderAndRegenerateEach) {
  Cubemap cube("c", 2);
  ASSERT_EQ(cube.mipCount(), 2);
  EXPECT_FALSE(cube.Is2D());
  for (CubemapFace face : kCubemapFaces) {
    // Each face is filled with its own enumerator value, so a swapped face would read back as a
    // wrong number.
    const float v = static_cast<float>(static_cast<int>(face));
    ASSERT_TRUE(cube.SetPixels(std::vector<Color>(4, Color{v, v, v, 1.f}), face, 0));
  }
  cube.Apply(true);
  // The mean of four equal texels is that value, so level 1 still tells the faces apart: 0 for
  // NegativeX and 5 for PositiveZ.
  EXPECT_FLOAT_EQ(cube.GetPixels(CubemapFace::NegativeX, 1)[0].r, 0.f);
  EXPECT_FLOAT_EQ(cube.GetPixels(CubemapFace::PositiveZ, 1)[0].r, 5.f);
  auto copy = Cubemap::CreateCopy(cube);
  // Green becomes -1 in the copy only; the source face keeps the 3 it was filled with.
  ASSERT_TRUE(copy->SetPixels(std::vector<Color>(4, Color{0.f, -1.f, 0.f, 1.f}), CubemapFace::PositiveX, 0));
  EXPECT_FLOAT_EQ(cube.GetPixels(CubemapFace::PositiveX, 0)[0].g, 3.f);
}

TEST(MipChainTest, EightBitLevelsRegenerateAsRoundedIntegerMeansOnEveryShape) {
  // Hand-made: 0 1 / 1 0 has the mean 0.5 step, rounded up; 0 0 / 0 1 rounds down; the rest are exact.
  Texture2D small("small", 2, 2, ui::TextureFormat::RGBA32);
  const float step = 1.f / 255.f;
  // In steps, red sums to 2 and gives (2 + 2) / 4 = 1, green sums to 1 and gives 3 / 4 = 0. Alpha
  // sums to 255 * 3 + 254 = 1019 and gives 1021 / 4 = 255.
  ASSERT_TRUE(small.SetPixels(std::vector<Color>{{0.f, 0.f, 1.f, 1.f}, {step, 0.f, 1.f, 1.f},
                                                 {step, 0.f, 1.f, 1.f}, {0.f, step, 1.f, 254.f / 255.f}}, 0));
  small.Apply(true);
  ExpectSameBits(small.GetPixels(1), {Color{step, 0.f, 1.f, 1.f}}, "2x2");

  const std::pair<int, int> shapes[] = {{8, 8}, {7, 5}, {1, 6}, {6, 1}, {3, 3}, {5, 70}, {64, 64}, {9, 100}};
  for (const auto& [width, height] : shapes) {
    const std::string shape = std::to_string(width) + "x" + std::to_string(height);
    std::vector<ui::Rgba8> bytes;
    std::vector<Color> level0;
    for (int i = 0; i < width * height; ++i) {
      // The products run past 255 and are wrapped back into a byte, so neighbours differ widely.
      // Alpha flips between 0 and 255 from one texel to the next.
      bytes.push_back(ui::Rgba8{static_cast<std::uint8_t>(i * 37 % 256), static_cast<std::uint8_t>(i * 11 % 253),
                                static_cast<std::uint8_t>(255 - i % 7), static_cast<std::uint8_t>(i % 2 * 255)});
      const ui::Rgba8& p = bytes.back();
      // The floats are exact byte steps, so storing them as 8-bit texels must give back the bytes
      // the reference chain starts from.
      level0.push_back(Color{p.r / 255.f, p.g / 255.f, p.b / 255.f, p.a / 255.f});
    }
    const auto want = StatedByteChain(bytes, width, height);
    Texture2D applied("applied", width, height, ui::TextureFormat::RGBA32);
    ASSERT_TRUE(applied.SetPixels(level0, 0));
    applied.Apply(true);
    Texture2D banded("banded", width, height, ui::TextureFormat::RGBA32);
    // The callback hands over floats here too; the texture turns them into bytes before it
    // averages.
    for (int band = banded.RewriteBandCount() - 1; band >= 0; --band)
      banded.RewriteBand(band, [&](int y, std::span<Color> row) {
        std::copy_n(level0.begin() + y * width, width, row.begin());
      });
    banded.FinishRewrite();
    for (int m = 0; m < applied.mipCount(); ++m) {
      ExpectSameBits(applied.GetPixels(m), want[static_cast<std::size_t>(m)], shape + " applied level " + std::to_string(m));
      ExpectSameBits(banded.GetPixels(m), want[static_cast<std::size_t>(m)], shape + " banded level " + std::to_string(m));
    }
  }
}

TEST(TexelFormatTest, EveryEightBitStepReadsBackAsItselfAndFloatsRoundToTheNearestStep) {
  // The loop counter is an int because a byte would wrap from 255 to 0 and never end the loop.
  for (int v = 0; v < 256; ++v) {
    const auto byte = static_cast<std::uint8_t>(v);
    EXPECT_EQ(UnitFromByte(byte), static_cast<float>(v) / 255.f);
    EXPECT_EQ(ByteFromUnit(UnitFromByte(byte)), byte) << v;
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Values outside 0 to 1 are clamped, infinities included, and NaN becomes 0. In between, 0.5 is
  // 127.5 steps and goes up to 128, while 51.4 steps go down to 51.
  const std::pair<float, int> cases[] = {{0.f, 0},         {1.f, 255},          {-0.25f, 0},         {1.5f, 255},
                                         {nan, 0},         {inf, 255},          {-inf, 0},           {0.5f, 128},
                                         {0.4f / 255.f, 0}, {0.6f / 255.f, 1}, {51.4f / 255.f, 51}, {51.6f / 255.f, 52}};
  for (const auto& [value, byte] : cases) EXPECT_EQ(ByteFromUnit(value), byte) << value;
}

TEST(TexelFormatTest, WholeRowsConvertAsTexelByTexelWhateverTheirLength) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Values a fast row conversion could treat differently from a single one: NaN, infinities,
  // negative zero, a tiny negative, exact halves and numbers out of range.
  const float specials[] = {nan, -inf, inf, -0.f, -1e-30f, 0.4f / 255.f, 0.5f, 127.5f / 255.f, 1.f, 2.f};
  // Lengths around the four-texel steps: the tail is converted one by one.
  for (std::size_t length : {0u, 1u, 3u, 4u, 5u, 8u, 67u}) {
    std::vector<Color> floats;
    std::vector<ui::Rgba8> bytes;
    for (std::size_t i = 0; i < length; ++i) {
      const float v = static_cast<float>(i);
      // Alpha takes the special value three places further on than red, so one texel mixes
      // different edge cases.
      floats.push_back(Color{specials[i % std::size(specials)], v / 70.f, 1.f - v / 9.f, specials[(i + 3) % std::size(specials)]});
      bytes.push_back(ui::Rgba8{static_cast<std::uint8_t>(i * 53 % 256), static_cast<std::uint8_t>(255 - i),
                                static_cast<std::uint8_t>(i * 7 % 256), static_cast<std::uint8_t>(i % 2 * 255)});
    }
    // Sized before the call, since the row conversion writes into existing elements and can't grow
    // the vector.
    std::vector<ui::Rgba8> encoded(length);
    EncodeRow(floats, encoded);
    std::vector<Color> decoded(length);
    DecodeRow(bytes, decoded);
    for (std::size_t i = 0; i < length; ++i) {
      // The single-texel conversion is the reference, so the row version may differ from it in
      // speed but not in any result.
      EXPECT_EQ(encoded[i], Rgba8FromColor(floats[i])) << length << " texels, texel " << i;
      EXPECT_EQ(decoded[i], ColorFromRgba8(bytes[i])) << length << " texels, texel " << i;
    }
  }
}

TEST(TexelFormatTest, AnEightBitTextureQuantisesWhatItIsGivenAndAFloatOneKeepsItExactly) {
  const std::vector<Color> written{{0.25f, -2.f, 1.f / 3.f, 7.5f}, {0.f, 1.f, 0.5f, 0.002f}};
  // 0.25 x 255 = 63.75, 1/3 of 255 = 85, 0.5 of it 127.5 (half up), 0.002 of it 0.51.
  const std::vector<Color> quantised{{64.f / 255.f, 0.f, 85.f / 255.f, 1.f}, {0.f, 1.f, 128.f / 255.f, 1.f / 255.f}};
  const std::pair<ui::TextureFormat, const std::vector<Color>*> cases[] = {{ui::TextureFormat::RGBAFloat, &written},
                                                                           {ui::TextureFormat::RGBA32, &quantised}};
  // One input and two expected readings: the float format returns it as written, the 8-bit one
  // returns the nearest steps.
  for (const auto& [format, read] : cases) {
    const std::string where = format == ui::TextureFormat::RGBA32 ? "8-bit" : "float";
    Texture2D texture("t", 2, 1, format, false);
    EXPECT_EQ(texture.GetFormat(), format);
    ASSERT_TRUE(texture.SetPixels(written, 0));
    ExpectSameBits(texture.GetPixels(0), *read, where + " texture");
    // The copy takes over the format along with the pixels, so a second conversion changes
    // nothing.
    const auto copy = Texture2D::CreateCopy(texture);
    EXPECT_EQ(copy->GetFormat(), format);
    ExpectSameBits(copy->GetPixels(0), *read, where + " copy");
    // Rows read as the pixels do.
    std::vector<Color> row(2);
    texture.ReadRow(0, 0, row);
    ExpectSameBits(row, *read, where + " row");

    Cubemap cube("c", 1, format, false);
    // A face with a side of 1 takes exactly one texel, hence only the first of the two written
    // colours.
    ASSERT_TRUE(cube.SetPixels(std::span(written).first(1), CubemapFace::NegativeZ, 0));
    ExpectSameBits(cube.GetPixels(CubemapFace::NegativeZ, 0), {(*read)[0]}, where + " cube map face");
    EXPECT_EQ(Cubemap::CreateCopy(cube)->GetFormat(), format);
  }
  // Code makes float textures unless it names a format.
  EXPECT_EQ(Texture2D("default", 1, 1).GetFormat(), ui::TextureFormat::RGBAFloat);
  EXPECT_EQ(Cubemap("default", 1).GetFormat(), ui::TextureFormat::RGBAFloat);
}

TEST(TexelFormatTest, ABlockCopiedBetweenFormatsIsConvertedTexelByTexel) {
  Texture2D floats("f", 2, 2, ui::TextureFormat::RGBAFloat);
  ASSERT_TRUE(floats.SetPixels(std::vector<Color>(4, Color{0.25f, 2.f, 0.f, 1.f}), 0));
  Texture2D bytes("b", 2, 2, ui::TextureFormat::RGBA32);
  // One texel goes from (0, 0) to (1, 1), which is index 3 of a 2x2 texture. 0.25 becomes 64 steps
  // and 2 is clamped to 1.
  ASSERT_TRUE(bytes.CopyBlock(floats, 0, 0, 0, 1, 1, 1, 1));
  EXPECT_EQ(bytes.GetPixels(0)[3], (Color{64.f / 255.f, 1.f, 0.f, 1.f})) << "quantised into the 8-bit texture";
  EXPECT_EQ(bytes.GetPixels(0)[0], (Color{0.f, 0.f, 0.f, 0.f})) << "outside the block";
  Texture2D back("back", 2, 2, ui::TextureFormat::RGBAFloat);
  // The way back picks that texel at (1, 1) and writes it to (0, 0). The value stays at 64 / 255
  // and does not return to 0.25.
  ASSERT_TRUE(back.CopyBlock(bytes, 0, 1, 1, 1, 1, 0, 0));
  EXPECT_EQ(back.GetPixels(0)[0], bytes.GetPixels(0)[3]) << "an 8-bit texel reads the same in a float texture";
}

TEST_F(LightingTest, PackagedPicturesLoadWithTheirMipChainsAndBadOnesNameTheFile) {
  // A side of 8 gives the levels 8, 4, 2 and 1, so the mip count is 4 and level 3 is a single
  // texel.
  Put("Light/Day.png", Png(8, 8, 51));
  auto texture = Texture2D::LoadAsset("Light/Day");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetFormat(), ui::TextureFormat::RGBA32) << "a packaged picture keeps its 8-bit texels";
  EXPECT_EQ(texture->mipCount(), 4);
  EXPECT_FLOAT_EQ(texture->GetPixels(3)[0].r, 51.f / 255.f);

  // A file that exists but can't be decoded and a file that is absent both give null, each with an
  // error that names the asset.
  Put("Light/Broken.png", "not a picture");
  EXPECT_EQ(Texture2D::LoadAsset("Light/Broken"), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Light/Broken"));
  EXPECT_EQ(Texture2D::LoadAsset("Light/Missing"), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[Texture] No picture 'Light/Missing'"));

  // One face is white and five are black, so the last level shows whether each file ended up on
  // its own face.
  for (CubemapFace face : kCubemapFaces)
    Put(std::string("Light/Refl/") + Cubemap::FaceFileName(face) + ".png", Png(4, 4, face == CubemapFace::PositiveY ? 255 : 0));
  auto cube = Cubemap::LoadAsset("Light/Refl");
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->GetFormat(), ui::TextureFormat::RGBA32);
  EXPECT_EQ(cube->mipCount(), 3);
  EXPECT_FLOAT_EQ(cube->GetPixels(CubemapFace::PositiveY, 2)[0].r, 1.f);
  EXPECT_FLOAT_EQ(cube->GetPixels(CubemapFace::NegativeY, 2)[0].r, 0.f);
  // Replaces one 4x4 face with a 2x2 picture. Faces of unequal size can't form a cube map, so the
  // load fails and the error names the odd file.
  Put("Light/Refl/PosZ.png", Png(2, 2, 0));
  EXPECT_EQ(Cubemap::LoadAsset("Light/Refl"), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Light/Refl/PosZ"));
}

TEST_F(LightingTest, UnloadingUnusedAssetsKeepsWhatAnyoneHolds) {
  Put("Light/Held.png", Png(2, 2, 10));
  Put("Light/Dropped.png", Png(2, 2, 20));
  // The returned pointer keeps this texture in use. The next load drops its result at once, so
  // that one is the single asset released.
  auto held = Assets::Load<Texture2D>("Light/Held");
  Assets::Load<Texture2D>("Light/Dropped");
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
  // Loading again must return the same object, which shows that the held texture was not released
  // and read anew.
  EXPECT_EQ(Assets::Load<Texture2D>("Light/Held"), held) << "still the one shared texture";
}

// Two scenes are loaded in turn: the first sets lightmaps, sky, ambient light, fog and probes, the
// second has none of them. Whatever the first one set must be gone afterwards.
TEST_F(LightingTest, ASceneLoadResetsTheLightingToTheScenesOwn) {
  Put("Light/Day.png", Png(4, 4, 128));
  Put("Sky.json", R"({"shader": "Plain/Diffuse"})");
  Put("Scenes/BuildList.json", R"({"scenes": ["Scenes/Lit", "Scenes/Dark"]})");
  Put("Scenes/Lit.scene", R"({"roots": [{"name": "Lighting", "components": [
      {"type": "SceneLighting", "fields": {"lightmaps": [{"color": "Light/Day", "direction": null}],
        "skybox": "Sky", "ambientLight": [0.25, 0.5, 0.75, 1], "fog": true, "fogColor": [1, 0, 0, 1],
        "fogStartDistance": 5, "fogEndDistance": 50}},
      {"type": "LightProbeGroup", "fields": {"probePositions": [[0, 0, 0], [1, 0, 0], [2, 0, 0]]}}]}]})");
  Put("Scenes/Dark.scene", R"({"roots": [{"name": "Nothing"}]})");
  SceneLoader& loader = engine.GetSceneLoader();
  ASSERT_TRUE(loader.LoadBuildList());
  ASSERT_TRUE(loader.LoadScene("Lit"));
  // The settings are read only after a frame has run following the load request.
  engine.Step(0.02f);
  ASSERT_EQ(LightmapSettings::lightmaps().size(), 1u);
  EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor->GetWidth(), 4);
  EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapDir, nullptr);
  EXPECT_NE(RenderSettings::skybox(), nullptr);
  EXPECT_EQ(RenderSettings::ambientLight(), (Color{0.25f, 0.5f, 0.75f, 1.f}));
  EXPECT_TRUE(RenderSettings::fog());
  // The scene file doesn't name a fog mode, so this is the value used when the field is left out.
  EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 50.f);
  EXPECT_EQ(LightmapSettings::lightProbeCount(), 3);
  // The scene placed three probes, so a set of two is refused and the error gives both numbers.
  EXPECT_FALSE(LightmapSettings::SetBakedProbes(std::vector<SphericalHarmonicsL2>(2)));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "2 baked probes for a scene of 3"));
  SphericalHarmonicsL2 probe;
  probe(2, 8) = 7.f;
  // Nine coefficients per channel are stored one channel after another: 2 * 9 + 8 = 26, the last
  // entry.
  EXPECT_FLOAT_EQ(probe.values[26], 7.f) << "entry [channel, coefficient], blue last";
  // The right number is accepted, which also leaves baked probes behind for the next scene load to
  // clear.
  ASSERT_TRUE(LightmapSettings::SetBakedProbes(std::vector<SphericalHarmonicsL2>(3, probe)));

  ASSERT_TRUE(loader.LoadScene("Dark"));
  engine.Step(0.02f);
  // The second scene holds a bare node without any lighting component, so each setting goes back
  // to empty, null or off.
  EXPECT_TRUE(LightmapSettings::lightmaps().empty());
  EXPECT_TRUE(LightmapSettings::bakedProbes().empty());
  EXPECT_EQ(LightmapSettings::lightProbeCount(), 0);
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
  EXPECT_FALSE(RenderSettings::fog());
}

TEST_F(LightingTest, AMaterialAnswersNoTextureForAPropertyItLacksAndRenderersKeepTheirLightmapRegion) {
  // Made without a shader or properties. Asking for a texture it lacks answers null, and
  // HasTexture says so without fetching one.
  Material material;
  EXPECT_EQ(material.GetTexture("_FrontTex"), nullptr);
  EXPECT_FALSE(material.HasTexture("_FrontTex"));
  Put("Scenes/BuildList.json", R"({"scenes": ["Scenes/R"]})");
  Put("Scenes/R.scene", R"({"roots": [{"name": "Mesh", "components": [{"type": "Renderer", "fields": {
      "lightmapIndex": 1, "lightmapScaleOffset": [0.5, 0.25, 0.5, 0]}}]}]})");
  SceneLoader& loader = engine.GetSceneLoader();
  ASSERT_TRUE(loader.LoadBuildList());
  ASSERT_TRUE(loader.LoadScene("R"));
  engine.Step(0.02f);
  // The scene has one root node, which carries the renderer; at() throws if the scene came up
  // empty.
  auto* renderer = world.GetActiveScene()->GetRootNodes().at(0)->GetComponent<Renderer>();
  ASSERT_NE(renderer, nullptr);
  // Both values come straight from the scene file, and the four numbers keep their order in the
  // vector.
  EXPECT_EQ(renderer->lightmapIndex, 1);
  EXPECT_EQ(renderer->lightmapScaleOffset, glm::vec4(0.5f, 0.25f, 0.5f, 0.f));
}

}  // namespace
}  // namespace engine::testing
