#pragma once

#include <memory>

#include "domain/attic/attic_data.h"

namespace attic {

// The attic's slot and storage operations work on the slots and storage handed over last. Read-only mode
// (a visited attic) blocks placing from storage and new marks.
class IAtticMediator {
 public:
  virtual ~IAtticMediator() = default;
  virtual void SetAtticData(bool readOnlyMode, std::shared_ptr<IAtticSlots> slots,
                            std::shared_ptr<IStorage> storage) = 0;
};

}  // namespace attic
