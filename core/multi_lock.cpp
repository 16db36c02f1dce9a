/*
 * Keeps the owners in a vector of weak pointers and raises Changed from Lock and Unlock when that
 * vector goes between empty and non-empty.
 */
#include "core/multi_lock.h"

#include <algorithm>

#include "core/errors.h"

namespace core {

// Compares ownership rather than addresses, which also works for an expired entry.
bool MultiLock::SameOwner(const std::weak_ptr<const void>& held, const Key& key) {
  return !held.owner_before(key) && !key.owner_before(held);
}

void MultiLock::Cleanup() {
  std::erase_if(keys_, [](const std::weak_ptr<const void>& k) { return k.expired(); });
}

bool MultiLock::IsLockedBy(const Key& key) const {
  if (!key) return false;
  return std::any_of(keys_.begin(), keys_.end(),
                     [&](const std::weak_ptr<const void>& k) { return !k.expired() && SameOwner(k, key); });
}

bool MultiLock::Lock(const Key& key) {
  if (!key) throw ArgumentNullError("key");
  // Read before Cleanup, so a live owner replacing only expired ones is no transition and raises
  // nothing.
  bool wasLocked = IsLocked();
  Cleanup();
  if (!IsLockedBy(key)) keys_.emplace_back(key);
  if (!wasLocked && IsLocked()) {
    Changed.Raise(true);
    return true;
  }
  return false;
}

bool MultiLock::Unlock(const Key& key) {
  if (!key) throw ArgumentNullError("key");
  // Expired owners still count here, so clearing the last of them reports a release.
  bool wasLocked = IsLocked();
  Cleanup();
  std::erase_if(keys_, [&](const std::weak_ptr<const void>& k) { return SameOwner(k, key); });
  if (wasLocked && !IsLocked()) {
    Changed.Raise(false);
    return true;
  }
  return false;
}

}  // namespace core
