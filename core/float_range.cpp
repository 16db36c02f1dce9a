#include "core/float_range.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/number_text.h"
#include "core/parse.h"
#include "core/random_utils.h"
#include "core/range_text.h"

namespace core {
namespace {

// Truncation toward zero as the processor does it: a value beyond the int range (or NaN) gives the
// "integer indefinite" value instead of undefined behaviour.
int TruncateToInt(float v) {
  if (!(v > -2147483904.0f && v < 2147483648.0f)) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

FloatRange::FloatRange(float lower, float upper) : _lower(lower), _upper(upper) {
  if (lower >= upper) std::swap(_lower, _upper);
}

float FloatRange::Lerp(float t) const { return _lower + (_upper - _lower) * t; }

float FloatRange::GetRandom() const {
  if (_lower == _upper) return _lower;
  return RandomUtils::Range(_lower, _upper);
}

float FloatRange::GetRandom(IRandom& generator) const {
  if (_lower == _upper) return _lower;
  return _lower + (_upper - _lower) * static_cast<float>(generator.NextDouble());
}

bool FloatRange::Contains(float v) const { return _lower <= v && v <= _upper; }

bool FloatRange::Intersect(const FloatRange& range) const {
  return _upper >= range._lower && _lower <= range._upper;
}

float FloatRange::Clamp(float v) const {
  if (v < _lower) return _lower;
  if (v > _upper) return _upper;
  return v;
}

std::string FloatRange::ToString() const {
  // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on a chain of string operator+ here.
  std::string text = "(";
  text += FormatNumber(_lower);
  text += ';';
  text += FormatNumber(_upper);
  text += ')';
  return text;
}

int FloatRange::GetHashCode() const { return TruncateToInt(_lower) ^ TruncateToInt(_upper); }

void FloatRange::ReadXml(const pugi::xml_node& element) { *this = Parse(element.text().get()); }

void FloatRange::WriteXml(pugi::xml_node& element) const { element.text().set(ToString().c_str()); }

FloatRange FloatRange::Parse(std::string_view text) {
  auto [first, second] = SplitRangeText(text);
  return FloatRange(core::Parse::ToFloat(first), core::Parse::ToFloat(second));
}

}  // namespace core
