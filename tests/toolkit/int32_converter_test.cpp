/*
 * Checks that Int32Converter gives access to the single bytes of a 32-bit integer, for reading and
 * writing.
 */
#include <gtest/gtest.h>

#include "toolkit/int32_converter.h"

namespace toolkit {
namespace {

TEST(Int32ConverterTest, BytesOverlayTheValueLeastSignificantFirst) {
  Int32Converter c = 0x04030201;
  EXPECT_EQ(c.Byte1(), 1);
  EXPECT_EQ(c.Byte2(), 2);
  EXPECT_EQ(c.Byte3(), 3);
  EXPECT_EQ(c.Byte4(), 4);
  c.SetByte4(0xFF);
  c.SetByte1(0);
  // Bytes 2 and 3 keep 02 and 03.
  EXPECT_EQ(static_cast<std::int32_t>(c), static_cast<std::int32_t>(0xFF030200u));
  const Int32Converter minusOne(-1);
  EXPECT_EQ(minusOne.Byte3(), 0xFF);
}

}  // namespace
}  // namespace toolkit
