#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace attic {

// A storage id is 11 random bytes, each written as one of 'a'..'z', '0'..'9', with a point after the
// eighth: "k3x0pq7a.m2z".
using StorageIdBytes = std::array<std::uint8_t, 11>;
using StorageIdSource = std::function<void(StorageIdBytes&)>;

std::string StorageIdFromBytes(const StorageIdBytes& bytes);

// The system call's shape, so that tests can make it fail.
using RandomSyscall = ssize_t (*)(void* buffer, std::size_t length, unsigned int flags);

// Fills the bytes from the system's cryptographically strong source, retrying an interrupted call. Any
// other failure is logged and the bytes come from std::random_device instead: ids are keys, not secrets.
void SystemRandomBytes(StorageIdBytes& bytes, RandomSyscall syscall);
void SystemRandomBytes(StorageIdBytes& bytes);

// The number of draws after which a storage gives up on finding a free id.
inline constexpr int kMaxStorageIdDraws = 1000;

// A storage id that `isTaken` refuses is drawn again, at most kMaxStorageIdDraws times; then the error
// "[Attic] No free storage id" and the empty string.
std::string NewStorageId(const std::function<bool(const std::string&)>& isTaken,
                         const StorageIdSource& drawBytes = static_cast<void (*)(StorageIdBytes&)>(SystemRandomBytes));

}  // namespace attic
