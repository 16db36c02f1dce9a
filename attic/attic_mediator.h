#pragma once

#include <memory>

#include "core/di/injectable.h"

namespace attic {

// Another player's attic, as a friend visit would receive it.
class IAtticState {
 public:
  virtual ~IAtticState() = default;
};

// The decoration slots of an attic.
class IAtticSlots {
 public:
  virtual ~IAtticSlots() = default;
};

// The decoration storage of an attic.
class IStorage {
 public:
  virtual ~IStorage() = default;
};

// The attic's slot and storage operations work on the slots and storage handed over last. Read-only mode
// (a visited attic) blocks placing from storage and new marks.
class IAtticMediator {
 public:
  virtual ~IAtticMediator() = default;
  virtual void SetAtticData(bool readOnlyMode, std::shared_ptr<IAtticSlots> slots,
                            std::shared_ptr<IStorage> storage) = 0;
};

// The attic's slot and storage operations. For now it keeps what it was handed; the attic subsystem adds
// the operations on them.
class AtticMediator : public core::di::Injectable, public IAtticMediator {
 public:
  void SetAtticData(bool readOnlyMode, std::shared_ptr<IAtticSlots> slots,
                    std::shared_ptr<IStorage> storage) override {
    readOnlyMode_ = readOnlyMode;
    slots_ = std::move(slots);
    storage_ = std::move(storage);
  }

  bool ReadOnlyMode() const { return readOnlyMode_; }
  const std::shared_ptr<IAtticSlots>& Slots() const { return slots_; }
  const std::shared_ptr<IStorage>& Storage() const { return storage_; }

 private:
  bool readOnlyMode_ = false;
  std::shared_ptr<IAtticSlots> slots_;
  std::shared_ptr<IStorage> storage_;
};

}  // namespace attic
