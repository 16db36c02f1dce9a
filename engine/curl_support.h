#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::curl_support {

// The library's global set-up, once per process, before the first transfer.
void InitOnce();

// Whether the text starts with the lower-case prefix, letters compared without case, and has more after it.
bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix);
// Whether the two are equal, ASCII letters compared without case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// A body received up to a cap: the write callback refuses what would pass it, which stops the transfer.
struct CappedBody {
  std::string text;
  std::size_t cap = 0;
  bool overflow = false;

  // The write callback; `user` is the CappedBody.
  static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user);
};

}  // namespace engine::curl_support
