#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/enum_info.h"
#include "domain/app/record_info.h"

namespace app {

#define GLIMMER_INVENTORY_TYPE(X) X(Item, 0) X(Texture, 1) X(Familiar, 2) X(Plant, 3) X(SylkItem, 4)
GLIMMER_ENUM(InventoryType, GLIMMER_INVENTORY_TYPE)

// The key of an inventory-like thing: type, name and stars 0 to 4.
struct InventoryId {
  // Leaves the defaults (used when a record is read).
  InventoryId() = default;
  // Fails (std::invalid_argument "Inventory id name = null") for an empty name; stars outside 0..4 are
  // clamped with a warning.
  InventoryId(InventoryType type, std::string name, std::int32_t stars);

  InventoryType Type{};
  std::string Name;
  std::int32_t Stars = 0;

  // ((type * 397) ^ h) * 397 ^ stars in wrapping 32-bit arithmetic, h the FNV-1a hash of the name.
  std::int32_t GetHashCode() const;
  // By value: distinct ids whose hash codes collide are not equal.
  bool operator==(const InventoryId&) const = default;

  GLIMMER_RECORD(InventoryId, "Zerv.Tavik.Data.State.InventoryId", DataContract, GLIMMER_FIELD(Type),
                 GLIMMER_FIELD(Name), GLIMMER_FIELD(Stars))
};

}  // namespace app

template <>
struct std::hash<app::InventoryId> {
  std::size_t operator()(const app::InventoryId& id) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(id.GetHashCode()));
  }
};
