/*
 * Turns random bytes into short text keys and draws again while the caller's test reports a key as
 * taken. The byte source is passed in, so the retry loop does not depend on the system call.
 */
#include "attic/storage_id.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "engine/log.h"

namespace attic {

std::string StorageIdFromBytes(const StorageIdBytes& bytes) {
  std::string id;
  id.reserve(bytes.size() + 1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 8) id.push_back('.');
    // Remainders 0 to 25 give letters, 26 to 35 digits: byte 62 leaves 26 and gives '0', byte 255
    // leaves 3 and gives 'd'.
    const int c = bytes[i] % 36;
    id.push_back(c < 26 ? static_cast<char>('a' + c) : static_cast<char>('0' + (c - 26)));
  }
  return id;
}

void SystemRandomBytes(StorageIdBytes& bytes, RandomSyscall syscall) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // The call may deliver fewer bytes than asked, so each round requests the rest. Bytes already
    // filled stay, even when the fallback finishes the array.
    const ssize_t got = syscall(bytes.data() + filled, bytes.size() - filled, 0);
    if (got >= 0) {
      filled += static_cast<std::size_t>(got);
      continue;
    }
    if (errno == EINTR) continue;
    engine::Log::Error(std::string("[Attic] Strong random source failed: ") + std::strerror(errno) +
                       "; drawing from the fallback source");
    std::random_device fallback;
    for (; filled < bytes.size(); ++filled) bytes[filled] = static_cast<std::uint8_t>(fallback() & 0xFFu);
  }
}

void SystemRandomBytes(StorageIdBytes& bytes) {
  SystemRandomBytes(bytes, [](void* buffer, std::size_t length, unsigned int flags) {
    return getrandom(buffer, length, flags);
  });
}

std::string NewStorageId(const std::function<bool(const std::string&)>& isTaken, const StorageIdSource& drawBytes) {
  StorageIdBytes bytes{};
  for (int draw = 0; draw < kMaxStorageIdDraws; ++draw) {
    drawBytes(bytes);
    std::string id = StorageIdFromBytes(bytes);
    if (!isTaken(id)) return id;
  }
  engine::Log::Error("[Attic] No free storage id");
  return {};
}

}  // namespace attic
