/*
 * Tests two filters for addresses that are passed outside the program, one for links and one for
 * mail. The link filter wants the given scheme, no control characters and a limited length; the
 * mail filter accepts a narrow set of characters.
 */
#include "core/outside_address.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

// The scheme is six characters long, so kMaxLength - 6 more reach the limit exactly and are
// accepted, while one more is refused. A leading space fails because the text is not trimmed
// first.
TEST(OutsideAddressTest, OnlyTheChosenSchemeWithoutControlCharactersWithinTheLimit) {
  struct Case {
    std::string address;
    const char* scheme;
    bool accepted;
  } cases[] = {
      {"https://example.org/privacy", "https:", true},
      {"market://details?id=", "market:", true},
      {"http://example.org/privacy", "https:", false},
      {"javascript:alert(1)", "https:", false},
      {" https://example.org", "https:", false},
      {"https://example.org/\nSet-Cookie: x", "https:", false},
      {"https://example.org/\x7f", "https:", false},
      {"https:" + std::string(OutsideAddress::kMaxLength - 6, 'a'), "https:", true},
      {"https:" + std::string(OutsideAddress::kMaxLength - 5, 'a'), "https:", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OutsideAddress::HasSchemeAndIsPlain(c.address, c.scheme), c.accepted) << c.address;
}

// Underscore and plus are allowed before the @ but not after it. Question mark, ampersand, percent
// and line breaks are refused because they could introduce further mail fields or encoded
// characters.
TEST(OutsideAddressTest, APlainMailHasNothingThatCouldAddAHeader) {
  struct Case {
    std::string address;
    bool accepted;
  } cases[] = {
      {"help@example.org", true},
      {"first.last+games_1@mail-host.example", true},
      {"help@example.org?subject=x", false},
      {"help@example.org&cc=a@b.c", false},
      {"help%40example.org", false},
      {"help@exa_mple.org", false},
      {"help@exa+mple.org", false},
      {"@example.org", false},
      {"help@", false},
      {"help", false},
      {"he lp@example.org", false},
      {"help@example.org\r\nBcc: all@example.org", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(OutsideAddress::IsPlainMail(c.address), c.accepted) << c.address;
}

}  // namespace
}  // namespace core
