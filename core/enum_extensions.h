#pragma once

#include <cstdint>
#include <string_view>

#include "core/enum_info.h"

namespace core {

class EnumExtensions {
 public:
  EnumExtensions() = delete;

  // `text` as the exact name of a member of T (a decimal number gives that value); on failure the zero value
  // is stored and false returned. The value it is called on is not used.
  template <ReflectedEnum T>
  static bool TryParse(T /*self*/, std::string_view text, T& result) {
    auto parsed = EnumParse<T>(text, false);
    result = parsed.value_or(T{});
    return parsed.has_value();
  }

  // For a flags enumeration, 2^(members % 32) - 1: one bit per declared member. 0 for any other.
  template <ReflectedEnum T>
  static T FullFlags(T /*self*/) {
    const auto& meta = EnumMetaOf<T>();
    if (!meta.IsFlags()) return T{};
    std::uint64_t mask = (std::uint64_t{1} << (meta.Count() % 32)) - 1;
    return static_cast<T>(static_cast<std::underlying_type_t<T>>(mask));
  }
};

}  // namespace core
