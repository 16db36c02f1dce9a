#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "domain/attic/attic_data.h"
#include "domain/attic/i_attic_mediator.h"

namespace attic {

// The attic's slot and storage operations. It keeps the slots it was handed; the player's storage is the
// game state's StorageItems map, read live (the map object stays when another state replaces the contents).
class AtticMediator : public core::di::Injectable, public IAtticMediator {
 public:
  std::shared_ptr<app::ISaveController> SaveController;

  void SetAtticData(bool readOnlyMode, std::shared_ptr<IAtticSlots> slots,
                    std::shared_ptr<IStorage> storage) override {
    readOnlyMode_ = readOnlyMode;
    slots_ = std::move(slots);
    storage_ = std::move(storage);
  }

  bool ReadOnlyMode() const { return readOnlyMode_; }
  const std::shared_ptr<IAtticSlots>& Slots() const { return slots_; }
  const std::shared_ptr<IStorage>& Storage() const { return storage_; }

  std::vector<std::shared_ptr<CustStorageItem>> CurrentStorage() const override;
  // The record always starts with its new mark set, whatever newMark says: every seller marks its goods new.
  std::string ReceiveItemAfterBuy(const std::string& itemId, core::DateTime deliveryTime, bool newMark) override;
  engine::Event<std::string>& OnItemRecieved() override { return onItemRecieved_; }
  // Not raised yet: nothing here changes what the attic shows on its own.
  engine::Event<>& OnAtticDataChanged() override { return onAtticDataChanged_; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    Injectable::DeclareDependencies(d);
  }

 private:
  app::GameState& State() const;

  bool readOnlyMode_ = false;
  std::shared_ptr<IAtticSlots> slots_;
  std::shared_ptr<IStorage> storage_;
  engine::Event<std::string> onItemRecieved_;
  engine::Event<> onAtticDataChanged_;
};

}  // namespace attic
