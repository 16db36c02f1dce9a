#pragma once

#include <span>
#include <vector>

#include "core/enum_info.h"
#include "engine/field_binder.h"

namespace scenarios {

// The name table that the field binder reads and writes an enumeration's fields by, from its member list.
template <class E>
std::span<const engine::EnumName<E>> EnumFieldNames() {
  static const std::vector<engine::EnumName<E>> names = [] {
    const auto& meta = CoreEnumMeta(static_cast<E*>(nullptr));
    std::vector<engine::EnumName<E>> list;
    for (E value : meta.Values()) list.push_back({meta.NameOf(value), value});
    return list;
  }();
  return names;
}

}  // namespace scenarios
