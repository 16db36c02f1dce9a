#pragma once

#include <memory>
#include <vector>

#include "engine/event.h"

namespace core {

// A blocking flag that several owners can hold at once: locked while at least one owner holds it. Owners are
// held weakly, so an owner that no longer exists stops holding it at the next clean-up; until then it still
// counts. Changed reports each transition (true: became locked, false: became free).
class MultiLock {
 public:
  using Key = std::shared_ptr<const void>;

  bool IsLocked() const { return !keys_.empty(); }
  // Drops the owners that no longer exist.
  void Cleanup();
  bool IsLockedBy(const Key& key) const;

  // Whether this call made the lock go from free to locked. ArgumentNullError("key") for a null key.
  bool Lock(const Key& key);
  // Whether this call made the lock go from locked to free. ArgumentNullError("key") for a null key.
  bool Unlock(const Key& key);
  // Unlock(owner) when `unlock`, else Lock(owner).
  bool Toggle(bool unlock, const Key& owner) { return unlock ? Unlock(owner) : Lock(owner); }

  explicit operator bool() const { return IsLocked(); }
  friend MultiLock& operator+(MultiLock& lock, const Key& owner) {
    lock.Lock(owner);
    return lock;
  }
  friend MultiLock& operator-(MultiLock& lock, const Key& owner) {
    lock.Unlock(owner);
    return lock;
  }

  engine::Event<bool> Changed;

 private:
  static bool SameOwner(const std::weak_ptr<const void>& held, const Key& key);

  std::vector<std::weak_ptr<const void>> keys_;
};

}  // namespace core
