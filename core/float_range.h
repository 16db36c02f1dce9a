#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "core/random.h"

namespace core {

// A float interval whose constructor and Parse put the smaller bound first.
class FloatRange {
 public:
  FloatRange() = default;
  FloatRange(float lower, float upper);

  float Lower() const { return _lower; }
  float Upper() const { return _upper; }
  float Middle() const { return (_lower + _upper) * 0.5f; }
  float Distance() const { return _upper - _lower; }

  // Lower + (Upper - Lower) * t, with `t` not clamped.
  float Lerp(float t) const;
  float GetRandom() const;
  float GetRandom(IRandom& generator) const;
  // Both ends included.
  bool Contains(float v) const;
  // Touching ranges intersect.
  bool Intersect(const FloatRange& range) const;
  float Clamp(float v) const;

  // "(L;U)" with up to 7 significant digits per bound.
  std::string ToString() const;
  // Truncated lower bound exclusive-or truncated upper bound.
  int GetHashCode() const;

  // The XML form is the element's text, ToString() of the range.
  const void* GetSchema() const { return nullptr; }
  void ReadXml(const pugi::xml_node& element);
  void WriteXml(pugi::xml_node& element) const;

  // The same text forms as Range::Parse, the numbers read by Parse::ToFloat ("0,5" is one half).
  static FloatRange Parse(std::string_view text);

  friend bool operator==(const FloatRange& a, const FloatRange& b) {
    return a._lower == b._lower && a._upper == b._upper;
  }

 private:
  float _lower = 0;
  float _upper = 0;
};

}  // namespace core

template <>
struct std::hash<core::FloatRange> {
  std::size_t operator()(const core::FloatRange& range) const noexcept {
    return static_cast<std::size_t>(static_cast<unsigned>(range.GetHashCode()));
  }
};
