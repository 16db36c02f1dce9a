/*
 * Tests address text byte by byte against a length limit and a permitted set of bytes, without
 * changing or decoding it.
 */
#include "core/outside_address.h"

namespace core {
namespace {

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

bool OutsideAddress::HasSchemeAndIsPlain(std::string_view address, std::string_view scheme) {
  if (address.size() > kMaxLength || !address.starts_with(scheme)) return false;
  for (const char c : address) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the test below; the cast
    // lets UTF-8 text through.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

bool OutsideAddress::IsPlainMail(std::string_view address) {
  const std::size_t at = address.find('@');
  if (address.size() > kMaxLength || at == std::string_view::npos || at == 0 || at + 1 == address.size())
    return false;
  for (std::size_t i = 0; i < address.size(); ++i) {
    const char c = address[i];
    // Only the first '@' passes here; a second one ends in the return false.
    if (i == at || IsLetterOrDigit(c) || c == '.' || c == '-') continue;
    if (i < at && (c == '_' || c == '+')) continue;
    return false;
  }
  return true;
}

}  // namespace core
