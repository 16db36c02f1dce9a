#pragma once

#include <string_view>

#include "core/random.h"

namespace core {

// An integer interval. The constructor and Parse order the bounds; the setters store what they are given.
class Range {
 public:
  Range() = default;
  Range(int lower, int upper);

  int Lower() const { return _lower; }
  int Upper() const { return _upper; }
  void SetLower(int value) { _lower = value; }
  void SetUpper(int value) { _upper = value; }

  // A value of [Lower, Upper), or Lower when the two are equal.
  int Random() const;
  int Random(IRandom& generator) const;

  // "(a;b)", "a;b", "a-b" or "a": parentheses at both ends are dropped, the separator is ';' when present,
  // otherwise '-'. So a negative bound needs the ';' form. FormatError or OverflowError on bad text.
  static Range Parse(std::string_view text);

  bool operator==(const Range&) const = default;

 private:
  int _lower = 0;
  int _upper = 0;
};

}  // namespace core
