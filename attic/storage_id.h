#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace attic {

// A storage id is 11 random bytes, each written as one of 'a'..'z', '0'..'9', with a point after the
// eighth: "k3x0pq7a.m2z".
using StorageIdBytes = std::array<std::uint8_t, 11>;

std::string StorageIdFromBytes(const StorageIdBytes& bytes);

// Fills the bytes from the system's cryptographically strong source.
void SystemRandomBytes(StorageIdBytes& bytes);

// A storage id that `isTaken` refuses is drawn again.
std::string NewStorageId(const std::function<bool(const std::string&)>& isTaken,
                         const std::function<void(StorageIdBytes&)>& drawBytes = SystemRandomBytes);

}  // namespace attic
