#pragma once

#include <memory>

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

}  // namespace attic
