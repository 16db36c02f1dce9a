#include <gtest/gtest.h>

#include "toolkit/imposter_texture.h"

namespace toolkit {
namespace {

TEST(ImposterTextureTest, MemoryIsTwelveBytesPerTexelInMegabytes) {
  ImposterTexture texture;
  texture.size = 512;
  EXPECT_EQ(texture.getMemoryAmount(), 3.f);
  // 65536 x 65536 overflows a 32-bit product; the estimate stays positive.
  texture.size = 65536;
  EXPECT_EQ(texture.getMemoryAmount(), 49152.f);
}

}  // namespace
}  // namespace toolkit
