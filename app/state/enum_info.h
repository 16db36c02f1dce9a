#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace app {

struct EnumEntry {
  std::int32_t value;
  std::string_view name;
};

// Value <-> name metadata of one enumeration, in declaration order.
struct EnumDescriptor {
  std::string_view typeName;
  bool flags;
  std::span<const EnumEntry> entries;
};

// Declares `enum class Type : std::int32_t` from an X-macro list of (Name, value) pairs, together with its
// metadata, found by argument-dependent lookup through `DescribeEnum(Type{})`. Use at namespace scope.
#define GLIMMER_ENUM_MEMBER_(name, value) name = value,
#define GLIMMER_ENUM_ENTRY_(name, value) ::app::EnumEntry{value, #name},
#define GLIMMER_ENUM(Type, LIST)                                                                        \
  enum class Type : std::int32_t { LIST(GLIMMER_ENUM_MEMBER_) };                                        \
  inline constexpr ::app::EnumEntry Type##EnumEntries_[] = {LIST(GLIMMER_ENUM_ENTRY_)};                 \
  constexpr ::app::EnumDescriptor DescribeEnum(Type) { return {#Type, false, Type##EnumEntries_}; }

// The same for a flags enumeration; it also gets the bitwise operators.
#define GLIMMER_FLAGS_ENUM(Type, LIST)                                                                  \
  enum class Type : std::int32_t { LIST(GLIMMER_ENUM_MEMBER_) };                                        \
  inline constexpr ::app::EnumEntry Type##EnumEntries_[] = {LIST(GLIMMER_ENUM_ENTRY_)};                 \
  constexpr ::app::EnumDescriptor DescribeEnum(Type) { return {#Type, true, Type##EnumEntries_}; }      \
  constexpr Type operator|(Type a, Type b) {                                                            \
    return static_cast<Type>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));              \
  }                                                                                                     \
  constexpr Type operator&(Type a, Type b) {                                                            \
    return static_cast<Type>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));              \
  }                                                                                                     \
  constexpr Type operator~(Type a) { return static_cast<Type>(~static_cast<std::int32_t>(a)); }         \
  constexpr Type& operator|=(Type& a, Type b) { return a = a | b; }                                     \
  constexpr Type& operator&=(Type& a, Type b) { return a = a & b; }

// The same for an enumeration nested in a class (its metadata is a hidden friend of the class).
#define GLIMMER_NESTED_ENUM(Type, LIST)                                                                 \
  enum class Type : std::int32_t { LIST(GLIMMER_ENUM_MEMBER_) };                                        \
  static constexpr ::app::EnumEntry Type##EnumEntries_[] = {LIST(GLIMMER_ENUM_ENTRY_)};                 \
  friend constexpr ::app::EnumDescriptor DescribeEnum(Type) { return {#Type, false, Type##EnumEntries_}; }

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) {
  { DescribeEnum(e) } -> std::same_as<EnumDescriptor>;
};

template <DescribedEnum E>
constexpr EnumDescriptor EnumInfo() {
  return DescribeEnum(E{});
}

template <DescribedEnum E>
constexpr std::int32_t ToInt(E value) {
  return static_cast<std::int32_t>(value);
}

// Shared implementation behind the typed helpers below.
std::string_view EnumNameOf(const EnumDescriptor& info, std::int32_t value);
std::optional<std::int32_t> EnumParseName(const EnumDescriptor& info, std::string_view text, bool ignoreCase);
std::optional<std::int32_t> EnumParseText(const EnumDescriptor& info, std::string_view text, bool ignoreCase);
std::string EnumToText(const EnumDescriptor& info, std::int32_t value);

// The declared name of the value; "" when no member has that value (the first name wins for aliases).
template <DescribedEnum E>
std::string_view EnumName(E value) {
  return EnumNameOf(EnumInfo<E>(), ToInt(value));
}

// A member name only (exact, or ignoring ASCII case).
template <DescribedEnum E>
std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
  auto v = EnumParseName(EnumInfo<E>(), name, ignoreCase);
  return v ? std::optional<E>(static_cast<E>(*v)) : std::nullopt;
}

// A member name, a decimal number, or for flags names joined by commas ("Morning, Night").
template <DescribedEnum E>
std::optional<E> EnumParse(std::string_view text, bool ignoreCase = false) {
  auto v = EnumParseText(EnumInfo<E>(), text, ignoreCase);
  return v ? std::optional<E>(static_cast<E>(*v)) : std::nullopt;
}

// Text form for logs: the name; flags as the names of their bits joined by ", "; a value that the names do
// not cover exactly as its number.
template <DescribedEnum E>
std::string EnumToString(E value) {
  return EnumToText(EnumInfo<E>(), ToInt(value));
}

// The declared members in declaration order.
template <DescribedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const auto& entry : EnumInfo<E>().entries) values.push_back(static_cast<E>(entry.value));
  return values;
}

template <DescribedEnum E>
constexpr bool EnumIsFlags() {
  return EnumInfo<E>().flags;
}

template <DescribedEnum E>
constexpr bool HasFlag(E value, E flag) {
  return (ToInt(value) & ToInt(flag)) == ToInt(flag);
}

}  // namespace app
