/*
 * Checks that rewriting many textures through one batch on a worker pool gives the same texels,
 * level by level, as rewriting each alone. Texel and UnitTexel compute a colour from picture, x
 * and y, Writer turns them into row callbacks, and the batched results are compared with
 * separately built textures. Add only queues a rewrite; Run carries out the queue and leaves it
 * empty, even when a writer throws.
 */
#include "engine/render/texture_rewrite_batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {
namespace {

// Values that do not add exactly, different in every texel of every picture; for 8-bit textures the same kept
// within 0..1, so that they do not all clamp to one step.
Color Texel(int picture, int x, int y) {
  const float v = static_cast<float>(picture * 1000 + y * 37 + x);
  return Color{v / 3.f, 1.f / (v + 7.f), 0.1f * v, 1.f - v / 11.f};
}

Color UnitTexel(int picture, int x, int y) {
  const Color c = Texel(picture, x, y);
  // Subtracting the floor also brings negative values into 0..1: with v = 12, alpha is 1 - 12/11,
  // about -0.09, and becomes about 0.91.
  auto unit = [](float value) { return value - std::floor(value); };
  // Green needs no wrapping, since 1 / (v + 7) is at most 1/7 for v of zero or more.
  return Color{unit(c.r), c.g, unit(c.b), unit(c.a)};
}

TextureRewriteBatch::RowWriter Writer(int picture, ui::TextureFormat format = ui::TextureFormat::RGBAFloat) {
  // Captures by value because the batch calls the writer in Run, after Writer has returned. The
  // closure changes nothing but the row it is given, so rows may be filled in any order.
  return [picture, format](int y, std::span<Color> row) {
    for (std::size_t x = 0; x < row.size(); ++x)
      row[x] = format == ui::TextureFormat::RGBAFloat ? Texel(picture, static_cast<int>(x), y)
                                                      : UnitTexel(picture, static_cast<int>(x), y);
  };
}

void ExpectSameLevels(const std::vector<Color>& got, const std::vector<Color>& want, const std::string& where) {
  // Compares floats without tolerance, so that even a different order of summing texels into a
  // smaller level shows up. An ASSERT here leaves only this helper, and the caller goes on to the
  // next level.
  ASSERT_EQ(got.size(), want.size()) << where;
  for (std::size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(got[i].r, want[i].r) << where << " texel " << i;
    ASSERT_EQ(got[i].g, want[i].g) << where << " texel " << i;
    ASSERT_EQ(got[i].b, want[i].b) << where << " texel " << i;
    ASSERT_EQ(got[i].a, want[i].a) << where << " texel " << i;
  }
}

TEST(TextureRewriteBatchTest, OneJobGivesEveryTextureTheTexelsOfRewritingItAloneForAnyPoolSizeAndFormat) {
  const std::pair<int, int> shapes[] = {{64, 64}, {9, 100}, {1, 1}, {16, 3}, {130, 33}};
  constexpr int kCubeSize = 40;  // a full band and a short one per face
  for (ui::TextureFormat format : {ui::TextureFormat::RGBAFloat, ui::TextureFormat::RGBA32})
  for (int threads : {1, 4}) {
    SCOPED_TRACE(std::to_string(threads) + " threads, " + (format == ui::TextureFormat::RGBA32 ? "8-bit" : "float"));
    WorkerPool pool(threads);
    TextureRewriteBatch batch(pool);
    std::vector<std::shared_ptr<Texture2D>> batched;
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
      batched.push_back(std::make_shared<Texture2D>("t", shapes[i].first, shapes[i].second, format));
      batch.Add(batched.back(), Writer(static_cast<int>(i), format));
    }
    auto cube = std::make_shared<Cubemap>("c", kCubeSize, format);
    std::array<TextureRewriteBatch::RowWriter, 6> faces;
    // Face f gets picture 10 + f, apart from the textures' 0 to 4, and the check below relies on
    // the faces being indexed by their enum value.
    for (int f = 0; f < 6; ++f) faces[static_cast<std::size_t>(f)] = Writer(10 + f, format);
    batch.Add(cube, faces);
    EXPECT_FALSE(batch.Empty());
    batch.Run();
    EXPECT_TRUE(batch.Empty());

    for (std::size_t i = 0; i < std::size(shapes); ++i) {
      Texture2D alone("alone", shapes[i].first, shapes[i].second, format);
      alone.RewriteAndApply(Writer(static_cast<int>(i), format));
      EXPECT_EQ(batched[i]->GetUploadCount(), 1);
      for (int m = 0; m < alone.mipCount(); ++m)
        ExpectSameLevels(batched[i]->GetPixels(m), alone.GetPixels(m), "texture " + std::to_string(i) + " level " + std::to_string(m));
    }
    Cubemap alone("alone", kCubeSize, format);
    for (CubemapFace face : kCubemapFaces) {
      // The reference cube takes another path: level 0 is set face by face, row after row, and
      // Apply(true) then builds the smaller levels.
      std::vector<Color> level0;
      for (int y = 0; y < kCubeSize; ++y)
        for (int x = 0; x < kCubeSize; ++x) level0.push_back(format == ui::TextureFormat::RGBAFloat
                                                                 ? Texel(10 + static_cast<int>(face), x, y)
                                                                 : UnitTexel(10 + static_cast<int>(face), x, y));
      ASSERT_TRUE(alone.SetPixels(level0, face, 0));
    }
    alone.Apply(true);
    EXPECT_EQ(cube->GetUploadCount(), 1);
    for (CubemapFace face : kCubemapFaces)
      for (int m = 0; m < alone.mipCount(); ++m)
        ExpectSameLevels(cube->GetPixels(face, m), alone.GetPixels(face, m),
                         "face " + std::to_string(static_cast<int>(face)) + " level " + std::to_string(m));
  }
}

TEST(TextureRewriteBatchTest, ATextureAddedTwiceTakesBothRewritesInTurn) {
  WorkerPool pool(4);
  TextureRewriteBatch batch(pool);
  auto texture = std::make_shared<Texture2D>("t", 64, 64);
  batch.Add(texture, Writer(1));
  // The second writer reads what the first one wrote: it runs only after the first rewrite is whole.
  batch.Add(texture, [](int, std::span<Color> row) {
    for (Color& texel : row) texel.r += 1.f;
  });
  batch.Run();
  EXPECT_EQ(texture->GetUploadCount(), 2);
  // Samples the first, a middle and the last row. For x = 40, y = 31 the first writer gives (1000
  // + 31 * 37 + 40) / 3 = 729, so red must end as 730.
  for (int y : {0, 31, 63})
    for (int x : {0, 40})
      EXPECT_EQ(texture->GetPixels(0)[static_cast<std::size_t>(y * 64 + x)].r, Texel(1, x, y).r + 1.f);

  // An 8-bit texture's writer sees the stored steps and what it leaves is quantised.
  auto bytes = std::make_shared<Texture2D>("b", 4, 64, ui::TextureFormat::RGBA32);
  batch.Add(bytes, [](int y, std::span<Color> row) {
    for (Color& texel : row) texel.g = static_cast<float>(y) / 255.f;
  });
  batch.Add(bytes, [](int, std::span<Color> row) {
    for (Color& texel : row) texel.g += 0.6f / 255.f;  // 0.6 of a step up: the next step
  });
  batch.Run();
  // For row 31 the sum is 31.6 steps, which rounds to 32; cutting off the fraction would leave 31.
  for (int y : {0, 31, 63}) EXPECT_EQ(bytes->GetPixels(0)[static_cast<std::size_t>(y * 4)].g, static_cast<float>(y + 1) / 255.f) << y;
}

TEST(TextureRewriteBatchTest, AThrowingWriterIsRethrownAndLeavesTheBatchEmpty) {
  WorkerPool pool(2);
  TextureRewriteBatch batch(pool);
  auto texture = std::make_shared<Texture2D>("t", 8, 64);
  batch.Add(texture, [](int y, std::span<Color>) {
    if (y == 40) throw std::runtime_error("no pixels");
  });
  EXPECT_THROW(batch.Run(), std::runtime_error);
  EXPECT_TRUE(batch.Empty());
  // A second Run would throw again if the failed job were still queued.
  batch.Run();
  EXPECT_EQ(texture->GetUploadCount(), 0) << "nothing applied by a failed rewrite, nothing run again";
}

}  // namespace
}  // namespace engine::testing
