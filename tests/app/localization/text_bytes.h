#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace app::testing {

// A text as the bytes a loader reads from a file.
inline std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace app::testing
