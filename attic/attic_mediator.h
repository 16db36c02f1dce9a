#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/scene_manager.h"
#include "app/state/teleport.h"
#include "app/time/current_time_provider.h"
#include "core/di/injectable.h"
#include "domain/attic/attic_data.h"
#include "domain/attic/i_attic_mediator.h"
#include "domain/attic/i_attic_model.h"
#include "domain/ui/gui_control_id.h"
#include "ui/gui_controls_manager.h"
#include "ui/i_hud_mediator.h"

namespace attic {

// The attic data service: it works on the slots and storage handed over last and relays their changes as
// OnAtticDataChanged. Before the first hand-over it works on the attic model's own slots and storage, so
// that a gift during start-up is kept. It also hides the charge buttons in the attic and leads the HUD's
// attic exit back to the city.
class AtticMediator : public core::di::Injectable, public core::di::IDependent, public IAtticMediator {
 public:
  static constexpr const char* _entranceSpawnName = "AtticEntrance";

  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<ui::IHudMediator> HUDMediator;
  std::shared_ptr<app::ISceneManager> SceneManager;
  std::shared_ptr<ui::GuiControlsManager> GuiControlsManager;
  std::shared_ptr<IAtticModel> AtticModel;

  void OnInjected() override;

  engine::Event<>& OnAtticDataChanged() override { return onAtticDataChanged_; }
  engine::Event<std::string>& OnItemRecieved() override { return onItemRecieved_; }
  void SetAtticData(bool readOnlyMode, std::shared_ptr<IAtticSlots> slots,
                    std::shared_ptr<IStorage> storage) override;
  const SlotMap& CurrentSlotsByDecorType(shops::DecorType type) override;
  const SlotMap& CurrentSlotCollectiblesByDecorType(shops::DecorType type) override;
  std::vector<std::shared_ptr<ICustStorageItem>> CurrentStorage() const override;
  void SetCollectableIntoSlot(const std::string& itemId, shops::DecorType type, std::int32_t slotIndex) override;
  void SetStorageItemIntoSlot(const std::string& storageItem, shops::DecorType type, std::int32_t slotIndex) override;
  bool IsSomeStorageItemInSlot(shops::DecorType type, std::int32_t slotIndex) const override;
  // Without a storage: "[Attic] No attic data" and the empty id.
  std::string ReceiveItemAfterBuy(const std::string& itemId, core::DateTime deliveryTime, bool newMark) override;
  void DeliverySkip(const std::string& storageItem) override;
  void SetNewMark(const std::string& storageId, bool toTrue) override;
  void RemoveItemFromSlot(shops::DecorType type, std::int32_t slotIndex) override;
  void ClearCollectibleForSlot(shops::DecorType type, std::int32_t slotIndex) override;

  bool ReadOnlyMode() const { return _isReadOnlyMode; }
  const std::shared_ptr<IAtticSlots>& Slots() const { return _slots; }
  const std::shared_ptr<IStorage>& Storage() const { return _storage; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void RelayChange() { onAtticDataChanged_.Raise(); }
  void OnTeleportComplete(app::Teleport teleport);
  void OnAtticExitButtonClicked();
  // True when both are held; else logs "[Attic] No attic data".
  bool HasData() const;

  engine::Event<> onAtticDataChanged_;
  engine::Event<std::string> onItemRecieved_;
  std::shared_ptr<IAtticSlots> _slots;
  std::shared_ptr<IStorage> _storage;
  bool _isReadOnlyMode = false;
  static constexpr std::array<ui::GuiControlID, 2> _hideables{ui::GuiControlID::ToolChargeButton,
                                                              ui::GuiControlID::CameraChargeButton};
  // What the reads answer without data.
  SlotMap noSlots_;
};

}  // namespace attic
