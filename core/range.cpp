/*
 * Stores two bounds and draws between them, from the shared generator or from a given one.
 */
#include "core/range.h"

#include <algorithm>

#include "core/parse.h"
#include "core/random_utils.h"
#include "core/range_text.h"

namespace core {

Range::Range(int lower, int upper) : _lower(std::min(lower, upper)), _upper(std::max(lower, upper)) {}

int Range::Random() const { return RandomUtils::Range(_lower, _upper); }

int Range::Random(IRandom& generator) const { return generator.Next(_lower, _upper); }

Range Range::Parse(std::string_view text) {
  auto [first, second] = SplitRangeText(text);
  // The constructor orders the bounds, so "5;2" gives 2 to 5.
  return Range(core::Parse::ToInt(first), core::Parse::ToInt(second));
}

}  // namespace core
