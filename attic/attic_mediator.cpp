/*
 * Passes reads and writes on to the slots and storage it currently holds. SetAtticData replaces
 * that pair and moves the change relay to the new one. Without data the plain reads answer empty
 * or false, while operations that need the pair go through HasData, which logs an error. The
 * writes do not raise the data-changed event themselves; it follows when the slots or storage
 * report a change. Teleports and clicks on the exit button are handled apart from this data.
 */
#include "attic/attic_mediator.h"

#include "engine/delegate.h"
#include "engine/log.h"

namespace attic {

void AtticMediator::OnInjected() {
  if (HUDMediator) HUDMediator->AtticExitButtonClicked() += engine::MakeDelegate(this, &AtticMediator::OnAtticExitButtonClicked);
  if (SceneManager) SceneManager->OnTeleportComplete() += engine::MakeDelegate(this, &AtticMediator::OnTeleportComplete);
  // A purchase restored while the store starts can arrive before the scene manager's first hand-over.
  if (!_slots && !_storage && AtticModel && AtticModel->AtticSlots() && AtticModel->Storage())
    SetAtticData(false, AtticModel->AtticSlots(), AtticModel->Storage());
}

void AtticMediator::SetAtticData(bool readOnlyMode, std::shared_ptr<IAtticSlots> slots,
                                 std::shared_ptr<IStorage> storage) {
  // The relay is taken off the held pair before it is added again below, so handing over the same
  // pair twice still leaves one subscription on each and a change is relayed once.
  const auto relay = engine::MakeDelegate(this, &AtticMediator::RelayChange);
  if (_storage) _storage->ItemsChanged() -= relay;
  if (_slots) _slots->OnSlotsDataChanged() -= relay;
  if (!slots || !storage) {
    engine::Log::Error("SetAtticData arg is null");
    return;
  }
  _slots = std::move(slots);
  _storage = std::move(storage);
  _isReadOnlyMode = readOnlyMode;
  _storage->ItemsChanged() += relay;
  _slots->OnSlotsDataChanged() += relay;
  // Raised last, so that a listener reading back through this mediator already sees the new pair
  // and mode.
  onAtticDataChanged_.Raise();
}

bool AtticMediator::HasData() const {
  if (_slots && _storage) return true;
  engine::Log::Error("[Attic] No attic data");
  return false;
}

const SlotMap& AtticMediator::CurrentSlotsByDecorType(shops::DecorType type) {
  // The result is a reference, so the fallback has to be a member; a temporary map would be gone
  // when the caller used it.
  return _slots ? _slots->GetItemsInSlotsByType(type) : noSlots_;
}

const SlotMap& AtticMediator::CurrentSlotCollectiblesByDecorType(shops::DecorType type) {
  return _slots ? _slots->GetCollectiblesInSlotsByType(type) : noSlots_;
}

std::vector<std::shared_ptr<ICustStorageItem>> AtticMediator::CurrentStorage() const {
  return _storage ? _storage->StorageItems() : std::vector<std::shared_ptr<ICustStorageItem>>{};
}

void AtticMediator::SetCollectableIntoSlot(const std::string& itemId, shops::DecorType type, std::int32_t slotIndex) {
  // HasData stands last because it logs: a negative index or an empty id returns quietly.
  if (slotIndex < 0 || itemId.empty() || !HasData()) return;
  const std::int32_t count = _slots->GetSlotCountForType(type);
  // With a count of 3 the indexes 0 to 2 pass; with a count of 0 none does.
  if (slotIndex <= count - 1) {
    _slots->SetCollectibleInSlot(type, slotIndex, itemId);
    return;
  }
  engine::Log::Error("slot index is wrong " + std::to_string(slotIndex) + " MaxAllowed is = " + std::to_string(count - 1));
}

void AtticMediator::SetStorageItemIntoSlot(const std::string& storageItem, shops::DecorType type,
                                           std::int32_t slotIndex) {
  // Read-only mode stops this write without a log, and so does an index above the last slot.
  if (slotIndex < 0 || _isReadOnlyMode || storageItem.empty() || !HasData()) return;
  if (slotIndex > _slots->GetSlotCountForType(type) - 1) return;
  _slots->SetStorageItemInSlot(type, slotIndex, storageItem);
}

bool AtticMediator::IsSomeStorageItemInSlot(shops::DecorType type, std::int32_t slotIndex) const {
  return _slots && _slots->IsSomeStorageItemInSlot(type, slotIndex);
}

std::string AtticMediator::ReceiveItemAfterBuy(const std::string& itemId, core::DateTime deliveryTime, bool) {
  if (!HasData()) return {};
  // Listeners run before AddItem, so they can't find the piece being received in the storage yet.
  onItemRecieved_.Raise(itemId);
  return _storage->AddItem(itemId, deliveryTime, true);
}

void AtticMediator::DeliverySkip(const std::string& storageItem) {
  if (!HasData()) return;
  if (!CurrentTimeProvider) {
    engine::Log::Error("[Attic] No game clock");
    return;
  }
  // The delivery is cut short by moving its date to the present, by the injected game clock and
  // not the device's.
  _storage->SetDeliveryDateForItem(storageItem, CurrentTimeProvider->CurrentTimeUtc());
}

void AtticMediator::SetNewMark(const std::string& storageId, bool toTrue) {
  if (_isReadOnlyMode || !HasData()) return;
  _storage->SetMarkForItem(storageId, toTrue);
}

void AtticMediator::RemoveItemFromSlot(shops::DecorType type, std::int32_t slotIndex) {
  if (HasData()) _slots->RemoveItemFromSlot(type, slotIndex);
}

void AtticMediator::ClearCollectibleForSlot(shops::DecorType type, std::int32_t slotIndex) {
  if (HasData()) _slots->ClearCollectibleForSlot(type, slotIndex);
}

void AtticMediator::OnTeleportComplete(app::Teleport teleport) {
  const bool inAttic = teleport == app::Teleport::TELEPORT_ATTIC;
  // The hideable controls are active exactly when the destination is not the attic.
  if (GuiControlsManager) GuiControlsManager->SetGuiControlsActive(_hideables, !inAttic, false);
  if (!HUDMediator) {
    engine::Log::Warning("[Attic] No HUD; the attic exit button is left as it is");
    return;
  }
  // Any other destination switches the exit button off. In the attic it is switched on only if the
  // controls manager reports that control's state as true; otherwise it is left alone.
  if (!inAttic) {
    HUDMediator->SetAtticExitButtonState(false);
  } else if (GuiControlsManager && GuiControlsManager->GetGuiControlState(ui::GuiControlID::AtticExitButton)) {
    HUDMediator->SetAtticExitButtonState(true);
  }
}

void AtticMediator::OnAtticExitButtonClicked() {
  if (SceneManager) SceneManager->LoadScene(app::Teleport::TELEPORT_CITY, _entranceSpawnName);
}

void AtticMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("HUDMediator", HUDMediator);
  d("SceneManager", SceneManager);
  d("GuiControlsManager", GuiControlsManager);
  d("AtticModel", AtticModel);
  Injectable::DeclareDependencies(d);
}

}  // namespace attic
