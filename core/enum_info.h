#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/number_text.h"
#include "core/text.h"
#include "core/type_name.h"

namespace core {

// Names, values and the flags marker of an enumeration, declared once next to it with CORE_ENUM_INFO.
template <class E>
  requires std::is_enum_v<E>
class EnumMeta {
 public:
  using Underlying = std::underlying_type_t<E>;

  // `names` is the stringised member list, "A, B, C", in the order of `values`.
  EnumMeta(std::string_view qualifiedName, bool isFlags, std::initializer_list<E> values, std::string_view names)
      : name_(SimpleTypeName(qualifiedName)), isFlags_(isFlags) {
    auto parts = Split(names, ',');
    std::size_t i = 0;
    for (E value : values) declared_.push_back({value, std::string(TrimWhiteSpace(parts.at(i++)))});
    for (const auto& m : declared_) sorted_.push_back(m.value);
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](E a, E b) { return static_cast<Underlying>(a) < static_cast<Underlying>(b); });
  }

  // The simple name of the enumeration, e.g. "Mode".
  std::string_view Name() const { return name_; }
  bool IsFlags() const { return isFlags_; }
  // One entry per declared member, in ascending order of value.
  std::span<const E> Values() const { return sorted_; }
  std::size_t Count() const { return declared_.size(); }

  // The first declared name of `value`, or "" when no member has it.
  std::string_view NameOf(E value) const {
    for (const auto& m : declared_)
      if (m.value == value) return m.name;
    return {};
  }

  // A member by its exact name (or ignoring ASCII letter case).
  std::optional<E> FindName(std::string_view name, bool ignoreCase) const {
    for (const auto& m : declared_)
      if (ignoreCase ? EqualsIgnoreCaseAscii(m.name, name) : m.name == name) return m.value;
    return std::nullopt;
  }

 private:
  struct Member {
    E value;
    std::string name;
  };
  std::string name_;
  bool isFlags_;
  std::vector<Member> declared_;
  std::vector<E> sorted_;
};

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E* p) { CoreEnumMeta(p); };

template <ReflectedEnum E>
const EnumMeta<E>& EnumMetaOf() {
  return CoreEnumMeta(static_cast<E*>(nullptr));
}

template <ReflectedEnum E>
std::span<const E> EnumValues() {
  return EnumMetaOf<E>().Values();
}

template <ReflectedEnum E>
bool EnumIsFlags() {
  return EnumMetaOf<E>().IsFlags();
}

template <ReflectedEnum E>
std::string_view EnumName(E value) {
  return EnumMetaOf<E>().NameOf(value);
}

// A member name (exact, or ignoring letter case) or a decimal number, with surrounding white space.
template <ReflectedEnum E>
std::optional<E> EnumParse(std::string_view text, bool ignoreCase) {
  std::string_view trimmed = TrimWhiteSpace(text);
  if (auto named = EnumMetaOf<E>().FindName(trimmed, ignoreCase)) return named;
  typename EnumMeta<E>::Underlying number{};
  if (ParseInteger(trimmed, number) == NumberParseStatus::Ok) return static_cast<E>(number);
  return std::nullopt;
}

// The text form of a value: its name; for a flags enumeration a combination of names such as "A, B";
// otherwise the number.
template <ReflectedEnum E>
std::string EnumText(E value) {
  const auto& meta = EnumMetaOf<E>();
  if (auto name = meta.NameOf(value); !name.empty()) return std::string(name);
  using U = typename EnumMeta<E>::Underlying;
  auto bits = static_cast<std::make_unsigned_t<U>>(static_cast<U>(value));
  if (meta.IsFlags() && bits != 0) {
    std::vector<std::string> names;
    std::make_unsigned_t<U> covered = 0;
    // Highest members first are taken, then listed in ascending order.
    auto values = meta.Values();
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
      auto member = static_cast<std::make_unsigned_t<U>>(static_cast<U>(*it));
      if (member != 0 && (bits & member) == member && (covered & member) != member) {
        covered |= member;
        names.insert(names.begin(), std::string(meta.NameOf(*it)));
      }
    }
    if (covered == bits) return Join(names, ", ");
  }
  return std::to_string(static_cast<U>(value));
}

}  // namespace core

// Declares the member list of an enumeration (at namespace scope, in the enumeration's namespace):
//   enum class Mode { Slow, Fast = 4 };
//   CORE_ENUM_INFO(Mode, false, Slow, Fast)
#define CORE_ENUM_INFO(E, IS_FLAGS, ...)                                                              \
  [[maybe_unused]] inline const ::core::EnumMeta<E>& CoreEnumMeta(E*) {                               \
    using enum E;                                                                                     \
    static const ::core::EnumMeta<E> meta(#E, IS_FLAGS, {__VA_ARGS__}, #__VA_ARGS__);                 \
    return meta;                                                                                      \
  }
