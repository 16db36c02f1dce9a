/*
 * Holds small helpers for curl transfers: one-time library set-up, caseless text comparison and a
 * write callback that collects a body up to a cap.
 */
#include "engine/curl_support.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

namespace engine::curl_support {

void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() <= lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != lowerPrefix[i]) return false;
  return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::size_t CappedBody::Write(char* data, std::size_t size, std::size_t count, void* user) {
  auto& body = *static_cast<CappedBody*>(user);
  const std::size_t n = size * count;
  // A chunk is kept whole or not at all. With cap 10 and 8 bytes held, 2 more fit exactly, while 3
  // set overflow and leave the text at 8.
  if (body.text.size() + n > body.cap) {
    body.overflow = true;
    // A short count makes curl stop the transfer with a write error.
    return 0;
  }
  body.text.append(data, n);
  return n;
}

}  // namespace engine::curl_support
