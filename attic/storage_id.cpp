#include "attic/storage_id.h"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>
#include <stdexcept>

namespace attic {

std::string StorageIdFromBytes(const StorageIdBytes& bytes) {
  std::string id;
  id.reserve(bytes.size() + 1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 8) id.push_back('.');
    const int c = bytes[i] % 36;
    id.push_back(c < 26 ? static_cast<char>('a' + c) : static_cast<char>('0' + (c - 26)));
  }
  return id;
}

void SystemRandomBytes(StorageIdBytes& bytes) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("getrandom failed");
    }
    filled += static_cast<std::size_t>(got);
  }
}

std::string NewStorageId(const std::function<bool(const std::string&)>& isTaken,
                         const std::function<void(StorageIdBytes&)>& drawBytes) {
  StorageIdBytes bytes{};
  while (true) {
    drawBytes(bytes);
    std::string id = StorageIdFromBytes(bytes);
    if (!isTaken(id)) return id;
  }
}

}  // namespace attic
