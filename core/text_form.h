#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/enum_info.h"
#include "core/number_text.h"
#include "engine/type_name.h"

namespace core {

// The default text form of a value, as logs and dictionaries show it: text as is; "True"/"False"; integers in
// decimal; float with 7 and double with 15 significant digits; enumerations by name; a value's own
// `ToString()`; a pair as "[first, second]"; an absent pointer or optional as ""; anything else by its type name.
template <class T>
std::string ToText(const T& value);

template <class T>
concept HasToStringMember = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};
template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
}  // namespace detail

// Like ToText, but absent (not "") for an absent pointer or optional.
template <class T>
std::optional<std::string> ToOptionalText(const T& value) {
  if constexpr (detail::IsOptional<T>::value || detail::IsSmartPointer<T>::value ||
                (std::is_pointer_v<T> && !std::is_convertible_v<T, std::string_view>)) {
    if (!value) return std::nullopt;
    return ToText(*value);
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    if (!value) return std::nullopt;
    return std::string(value);
  } else {
    return ToText(value);
  }
}

template <class T>
std::string ToText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    if constexpr (std::is_pointer_v<T>) {
      if (!value) return {};
    }
    return std::string(std::string_view(value));
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    if constexpr (std::is_same_v<T, float>) return FormatNumber(value);
    else return FormatNumber(static_cast<double>(value));
  } else if constexpr (ReflectedEnum<T>) {
    return EnumToString(value);
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (HasToStringMember<T>) {
    return value.ToString();
  } else if constexpr (detail::IsOptional<T>::value || detail::IsSmartPointer<T>::value || std::is_pointer_v<T>) {
    return value ? ToText(*value) : std::string();
  } else if constexpr (detail::IsPair<T>::value) {
    return "[" + ToText(value.first) + ", " + ToText(value.second) + "]";
  } else {
    return engine::TypeName<T>();
  }
}

}  // namespace core
