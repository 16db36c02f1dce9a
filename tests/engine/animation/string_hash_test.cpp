#include <gtest/gtest.h>

#include "engine/animation/string_hash.h"

namespace engine {
namespace {

TEST(StringToHashTest, IsTheCrc32OfTheBytesAsASignedValue) {
  // The CRC-32 check value 0xCBF43926 of "123456789", seen as a signed 32-bit number.
  EXPECT_EQ(StringToHash("123456789"), -873187034);
  EXPECT_EQ(StringToHash(""), 0);
  EXPECT_NE(StringToHash("Base Layer.Idle"), StringToHash("Base Layer.idle"));
}

}  // namespace
}  // namespace engine
