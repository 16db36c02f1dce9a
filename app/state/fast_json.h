#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <simdjson.h>

#include "app/state/json_utils.h"

// simdjson's document as the stored-form readers see it (json_detail::ValueOps), so that a current save is
// read straight from its text by the same codecs that read the tree.

namespace app::json_detail {

template <>
struct ValueOps<simdjson::dom::element> {
  using Value = simdjson::dom::element;
  // The document keeps every member, also a second one of the same name.
  static constexpr bool kRepeatsNames = true;
  static ValueKind Kind(const Value& j) {
    switch (j.type()) {
      case simdjson::dom::element_type::NULL_VALUE: return ValueKind::Null;
      case simdjson::dom::element_type::OBJECT: return ValueKind::Object;
      case simdjson::dom::element_type::ARRAY: return ValueKind::Array;
      case simdjson::dom::element_type::STRING: return ValueKind::String;
      case simdjson::dom::element_type::BOOL: return ValueKind::Boolean;
      case simdjson::dom::element_type::INT64: return ValueKind::Integer;
      case simdjson::dom::element_type::UINT64: return ValueKind::Unsigned;
      default: return ValueKind::Fraction;
    }
  }
  // Asked only after Kind, so the values are of the kind asked for.
  static bool Bool(const Value& j) { return j.get_bool().value_unsafe(); }
  static std::int64_t Int64(const Value& j) { return j.get_int64().value_unsafe(); }
  static std::uint64_t Uint64(const Value& j) { return j.get_uint64().value_unsafe(); }
  static double Double(const Value& j) {
    switch (j.type()) {
      case simdjson::dom::element_type::INT64: return static_cast<double>(j.get_int64().value_unsafe());
      case simdjson::dom::element_type::UINT64: return static_cast<double>(j.get_uint64().value_unsafe());
      default: return j.get_double().value_unsafe();
    }
  }
  static std::string_view Text(const Value& j) { return j.get_string().value_unsafe(); }
  static std::string Dump(const Value& j) { return simdjson::minify(j); }
  // The object and array handles are copied out of their results before they are walked.
  static std::size_t Size(const Value& j) {
    if (j.type() == simdjson::dom::element_type::OBJECT) {
      const simdjson::dom::object object = j.get_object().value_unsafe();
      return object.size();
    }
    const simdjson::dom::array array = j.get_array().value_unsafe();
    return array.size();
  }
  template <class F>
  static void Members(const Value& j, F&& f) {
    const simdjson::dom::object object = j.get_object().value_unsafe();
    for (const simdjson::dom::key_value_pair field : object) f(field.key, field.value);
  }
  template <class F>
  static void Elements(const Value& j, F&& f) {
    const simdjson::dom::array array = j.get_array().value_unsafe();
    for (const simdjson::dom::element element : array) f(element);
  }
};

}  // namespace app::json_detail
