/*
 * Validates an inventory key on construction and mixes its type, name and stars into a hash code,
 * using unsigned arithmetic because its wrap-around is well defined.
 */
#include "domain/app/inventory_id.h"

#include <stdexcept>

#include "engine/log.h"

namespace app {
namespace {

// Deterministic across runs and platforms, unlike std::hash.
std::uint32_t Fnv1a(const std::string& text) {
  // An id left at its defaults has an empty name, which hashes to 0 instead of the starting value
  // below.
  if (text.empty()) return 0;
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

InventoryId::InventoryId(InventoryType type, std::string name, std::int32_t stars) : Type(type), Name(std::move(name)) {
  // Tests the member, since the parameter has already been moved from.
  if (Name.empty()) throw std::invalid_argument("Inventory id name = null");
  if (stars > 4) {
    engine::Log::Warning("Setting stars > 4");
    stars = 4;
  } else if (stars < 0) {
    engine::Log::Warning("Setting stars < 0");
    stars = 0;
  }
  Stars = stars;
}

std::int32_t InventoryId::GetHashCode() const {
  std::uint32_t hash = static_cast<std::uint32_t>(core::ToInt(Type)) * 397u;
  hash ^= Fnv1a(Name);
  hash = hash * 397u ^ static_cast<std::uint32_t>(Stars);
  return static_cast<std::int32_t>(hash);
}

}  // namespace app
