/*
 * Reads and replaces single bytes of an integer by shifting, so the result does not depend on the
 * machine's byte order.
 */
#pragma once

#include <cstdint>

namespace toolkit {

// A 32-bit integer seen as its four bytes, Byte1 the least significant (the little-endian memory order).
struct Int32Converter {
  Int32Converter() = default;
  Int32Converter(std::int32_t value) : Value(value) {}
  operator std::int32_t() const { return Value; }

  std::uint8_t Byte1() const { return ByteAt(0); }
  std::uint8_t Byte2() const { return ByteAt(1); }
  std::uint8_t Byte3() const { return ByteAt(2); }
  std::uint8_t Byte4() const { return ByteAt(3); }
  void SetByte1(std::uint8_t b) { SetByteAt(0, b); }
  void SetByte2(std::uint8_t b) { SetByteAt(1, b); }
  void SetByte3(std::uint8_t b) { SetByteAt(2, b); }
  void SetByte4(std::uint8_t b) { SetByteAt(3, b); }

  std::int32_t Value = 0;

 private:
  // The cast to unsigned makes the shift bring in zeros for negative values too; i must be 0 to 3.
  std::uint8_t ByteAt(int i) const { return static_cast<std::uint8_t>(static_cast<std::uint32_t>(Value) >> (8 * i)); }
  // Clears the target byte, then inserts the new one: 0x11223344 with i = 1 and b = 0xAA becomes
  // 0x1122AA44.
  void SetByteAt(int i, std::uint8_t b) {
    const std::uint32_t shift = 8u * static_cast<std::uint32_t>(i);
    const std::uint32_t bits = (static_cast<std::uint32_t>(Value) & ~(0xFFu << shift)) | (std::uint32_t{b} << shift);
    Value = static_cast<std::int32_t>(bits);
  }
};

}  // namespace toolkit
