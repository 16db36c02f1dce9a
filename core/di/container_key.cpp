/*
 * Derives a key's 32-bit hash from the same type and name that equality compares, so equal keys
 * hash alike.
 */
#include "core/di/container_key.h"

#include <functional>

namespace core::di {

std::int32_t ContainerKey::Hash() const {
  const auto typeHash = static_cast<std::uint32_t>(type_.hash_code());
  const auto nameHash = name_ ? static_cast<std::uint32_t>(std::hash<std::string>{}(*name_)) : 0u;
  return static_cast<std::int32_t>((typeHash * 397u) ^ nameHash);
}

}  // namespace core::di
