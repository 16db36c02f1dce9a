#include "attic/attic_mediator.h"

#include <stdexcept>

#include "attic/storage_id.h"

namespace attic {

app::GameState& AtticMediator::State() const {
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  if (!state) throw std::logic_error("[AtticMediator] No game state");
  return *state;
}

std::vector<std::shared_ptr<CustStorageItem>> AtticMediator::CurrentStorage() const {
  std::vector<std::shared_ptr<CustStorageItem>> items;
  for (const auto& [id, item] : State().StorageItems)
    if (item) items.push_back(item);
  return items;
}

std::string AtticMediator::ReceiveItemAfterBuy(const std::string& itemId, core::DateTime deliveryTime, bool) {
  onItemRecieved_.Raise(itemId);
  auto& storage = State().StorageItems;
  std::string id = NewStorageId([&storage](const std::string& candidate) { return storage.contains(candidate); });
  auto record = std::make_shared<CustStorageItem>();
  record->StorageId = id;
  record->ItemId = itemId;
  record->DeliverTime = deliveryTime;
  record->HasNewMark = true;
  storage.insert_or_assign(id, record);
  return id;
}

}  // namespace attic
