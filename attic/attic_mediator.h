#pragma once

#include <memory>

#include "core/di/injectable.h"
#include "domain/attic/attic_data.h"
#include "domain/attic/i_attic_mediator.h"

namespace attic {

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
