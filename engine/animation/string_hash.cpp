/*
 * Computes CRC-32 one byte at a time through a 256-entry table built at compile time.
 */
#include "engine/animation/string_hash.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // Bits are taken lowest first, hence the reflected polynomial and the right shifts.
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr auto kCrcTable = MakeCrcTable();

}  // namespace

// For example, "123456789" gives 0xCBF43926, which is -873187034 as a signed value.
std::int32_t StringToHash(std::string_view text) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : text) crc = kCrcTable[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
  return static_cast<std::int32_t>(crc ^ 0xFFFFFFFFu);
}

}  // namespace engine
