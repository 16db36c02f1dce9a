#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/number_text.h"
#include "core/text.h"
#include "engine/type_name.h"

namespace core {

// Names, values and the flags marker of an enumeration, declared once next to it with CORE_ENUM_INFO (for an
// enumeration declared elsewhere) or GLIMMER_ENUM and its variants (which declare the enumeration too).
template <class E>
  requires std::is_enum_v<E>
class EnumMeta {
 public:
  using Underlying = std::underlying_type_t<E>;

  struct Member {
    E value;
    std::string_view name;
  };

  // `names` is the stringised member list, "A, B, C", in the order of `values`; it must outlive the meta.
  EnumMeta(std::string_view qualifiedName, bool isFlags, std::initializer_list<E> values, std::string_view names)
      : name_(engine::SimpleTypeName(qualifiedName)), isFlags_(isFlags) {
    for (E value : values) {
      std::size_t comma = names.find(',');
      declared_.push_back({value, TrimWhiteSpace(names.substr(0, comma))});
      names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    BuildIndex();
  }

  // Members with their names, in declaration order; the names must outlive the meta.
  EnumMeta(std::string_view qualifiedName, bool isFlags, std::initializer_list<Member> members)
      : name_(engine::SimpleTypeName(qualifiedName)), isFlags_(isFlags), declared_(members) {
    BuildIndex();
  }

  // The simple name of the enumeration, e.g. "Mode".
  std::string_view Name() const { return name_; }
  bool IsFlags() const { return isFlags_; }
  // One entry per declared member, in ascending order of value.
  std::span<const E> Values() const { return sorted_; }
  std::size_t Count() const { return declared_.size(); }

  // The first declared name of `value`, or "" when no member has it.
  std::string_view NameOf(E value) const {
    const auto it = nameOf_.find(static_cast<Underlying>(value));
    return it == nameOf_.end() ? std::string_view() : it->second;
  }

  // A member by its exact name; ignoring ASCII letter case, an exact match still wins.
  std::optional<E> FindName(std::string_view name, bool ignoreCase) const {
    if (const auto it = byName_.find(name); it != byName_.end()) return it->second;
    if (ignoreCase) {
      for (const auto& m : declared_)
        if (EqualsIgnoreCaseAscii(m.name, name)) return m.value;
    }
    return std::nullopt;
  }

 private:
  // Saves key many entries by an enumeration name: names and values are looked up, not searched.
  void BuildIndex() {
    for (const auto& m : declared_) {
      sorted_.push_back(m.value);
      nameOf_.try_emplace(static_cast<Underlying>(m.value), m.name);
      byName_.try_emplace(m.name, m.value);
    }
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](E a, E b) { return static_cast<Underlying>(a) < static_cast<Underlying>(b); });
  }

  std::string name_;
  bool isFlags_;
  std::vector<Member> declared_;
  std::vector<E> sorted_;
  std::unordered_map<Underlying, std::string_view> nameOf_;  // the first declared name of each value
  std::unordered_map<std::string_view, E> byName_;
};

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E* p) { CoreEnumMeta(p); };

template <ReflectedEnum E>
const EnumMeta<E>& EnumMetaOf() {
  return CoreEnumMeta(static_cast<E*>(nullptr));
}

template <ReflectedEnum E>
constexpr std::underlying_type_t<E> ToInt(E value) {
  return static_cast<std::underlying_type_t<E>>(value);
}

template <ReflectedEnum E>
constexpr bool HasFlag(E value, E flag) {
  return (ToInt(value) & ToInt(flag)) == ToInt(flag);
}

template <ReflectedEnum E>
std::span<const E> EnumValues() {
  return EnumMetaOf<E>().Values();
}

template <ReflectedEnum E>
bool EnumIsFlags() {
  return EnumMetaOf<E>().IsFlags();
}

// The first declared name of the value; "" when no member has that value.
template <ReflectedEnum E>
std::string_view EnumName(E value) {
  return EnumMetaOf<E>().NameOf(value);
}

// A member name only (exact, or ignoring ASCII letter case).
template <ReflectedEnum E>
std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
  return EnumMetaOf<E>().FindName(name, ignoreCase);
}

// A member name, a decimal number, or for a flags enumeration names joined by commas ("Morning, Night"),
// with surrounding white space.
template <ReflectedEnum E>
std::optional<E> EnumParse(std::string_view text, bool ignoreCase = false) {
  const auto& meta = EnumMetaOf<E>();
  text = TrimWhiteSpace(text);
  typename EnumMeta<E>::Underlying number{};
  if (ParseInteger(text, number) == NumberParseStatus::Ok) return static_cast<E>(number);
  if (!meta.IsFlags() || text.find(',') == std::string_view::npos) return meta.FindName(text, ignoreCase);
  typename EnumMeta<E>::Underlying combined{};
  while (true) {
    std::size_t comma = text.find(',');
    auto part = meta.FindName(TrimWhiteSpace(text.substr(0, comma)), ignoreCase);
    if (!part) return std::nullopt;
    combined |= ToInt(*part);
    if (comma == std::string_view::npos) return static_cast<E>(combined);
    text = text.substr(comma + 1);
  }
}

// The text form of a value: its name; for a flags enumeration a combination of names such as "A, B" in
// ascending order of value; otherwise, or when the names do not cover the bits exactly, the number.
template <ReflectedEnum E>
std::string EnumToString(E value) {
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

// Declares `enum class Type : std::int32_t` from an X-macro list of (Name, value) pairs together with its
// member list. Use at namespace scope:
//   #define GLIMMER_MODE(X) X(Slow, 0) X(Fast, 4)
//   GLIMMER_ENUM(Mode, GLIMMER_MODE)
#define GLIMMER_ENUM_MEMBER_(name, value) name = value,
#define GLIMMER_ENUM_ENTRY_(name, value) {name, #name},
#define GLIMMER_ENUM_META_(Type, IS_FLAGS, LIST)                                                      \
  const ::core::EnumMeta<Type>& CoreEnumMeta(Type*) {                                                 \
    using enum Type;                                                                                  \
    static const ::core::EnumMeta<Type> meta(#Type, IS_FLAGS, {LIST(GLIMMER_ENUM_ENTRY_)});           \
    return meta;                                                                                      \
  }
#define GLIMMER_ENUM(Type, LIST)                                                                      \
  enum class Type : std::int32_t { LIST(GLIMMER_ENUM_MEMBER_) };                                      \
  [[maybe_unused]] inline GLIMMER_ENUM_META_(Type, false, LIST)

// The same for a flags enumeration; it also gets the bitwise operators.
#define GLIMMER_FLAGS_ENUM(Type, LIST)                                                                \
  enum class Type : std::int32_t { LIST(GLIMMER_ENUM_MEMBER_) };                                      \
  [[maybe_unused]] inline GLIMMER_ENUM_META_(Type, true, LIST)                                        \
  constexpr Type operator|(Type a, Type b) {                                                          \
    return static_cast<Type>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));            \
  }                                                                                                   \
  constexpr Type operator&(Type a, Type b) {                                                          \
    return static_cast<Type>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));            \
  }                                                                                                   \
  constexpr Type operator~(Type a) { return static_cast<Type>(~static_cast<std::int32_t>(a)); }       \
  constexpr Type& operator|=(Type& a, Type b) { return a = a | b; }                                   \
  constexpr Type& operator&=(Type& a, Type b) { return a = a & b; }

// The same for an enumeration nested in a class (its member list is a hidden friend of the class).
#define GLIMMER_NESTED_ENUM(Type, LIST)                                                               \
  enum class Type : std::int32_t { LIST(GLIMMER_ENUM_MEMBER_) };                                      \
  friend GLIMMER_ENUM_META_(Type, false, LIST)
