#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The animation system's one string-to-hash function (CRC-32 of the UTF-8 bytes, as a signed 32-bit
// value), used for state full paths ("Layer.State"), short names, tags and parameter names alike.
// The empty string hashes to 0.
std::int32_t StringToHash(std::string_view text);

}  // namespace engine
