#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/models/currency_model.h"
#include "app/state/save_controller.h"
#include "collecting/charge_tools_db.h"
#include "core/di/injectable.h"
#include "domain/collecting/charge_tools_state.h"
#include "domain/ui/i_allert_helper.h"
#include "engine/event.h"

namespace collecting {

// The battery slots of the inventory: five groups, each with a fixed number of slots of which some are open;
// the open ones together are the player's battery capacity. Its state is the saved list of groups in
// ChargeToolsState, changed in place; prices and currencies always come from the database. Main thread only.
class BatteryLimitedCollection : public core::di::Injectable, public core::di::IDependent {
 public:
  using SlotList = std::vector<std::shared_ptr<collecting::BatteryLimitedSlots>>;

  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<collecting::ChargeToolsDb> ChargeToolsDb;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<ui::IAllertHelper> AllertHelper;

  // After every UnlockSlot, and at the start of ResetSlots (before the list is rebuilt).
  engine::Event<> CollectionUpdate;
  // After every UnlockSlot, with the group's new open count.
  engine::Event<BatterySlotType, std::int32_t> BatterySlotsUnlocked;

  // Takes the saved list (and again whenever the game state is replaced), builds it when it is empty and
  // reads it defensively (see ReadSavedSlots).
  void OnInjected() override;
  void OnDispose() override;

  // When the saved list is empty: InitSlots.
  void BuildSlotsTemplate();
  // One saved group per definition, in list order, with the Start group open in full. Raises nothing.
  void InitSlots();

  // The saved list itself (the inventory window lays the slots out from it).
  const SlotList& BatteryLimitedSlots() const;
  // Open slots of all groups.
  std::int32_t OpenSlots() const;
  const collecting::BatterySlots* GetSlotsInfo(BatterySlotType type) const;
  // 0 for a type without a definition.
  std::int32_t GetSlotOpenPrice(BatterySlotType slotType) const;
  // 0 for a type without a saved group.
  std::int32_t GetOpenSlotsCount(BatterySlotType slotType) const;
  std::int32_t GetCloseSlotsCount(BatterySlotType slotType) const;
  // Pays for one slot: a full group shows "CHARGETOOLS_ALLSLOTSUNLOCK" (false); enough currency spends the
  // price (true) but opens nothing, the caller does with UnlockSlot(type, 1); too little shows the bank alert
  // (false). A type without a definition or saved group: false.
  bool BuySlots(BatterySlotType slotType);
  // Opens `quantity` slots, 0 meaning the whole group, never more than the group has (clamping logs an
  // error); then CollectionUpdate and BatterySlotsUnlocked. Nothing for a type without a saved group.
  void UnlockSlot(BatterySlotType type, std::int32_t quantity);
  // The group's Open = 0; raises nothing.
  void LockSlot(BatterySlotType type);
  // UnlockSlot(Extra, 0): the inventory window opens the whole Extra group every time it is shown.
  void OpenExtraSlots();
  // CollectionUpdate, then the groups as at a new game (the same list object).
  void ResetSlots();

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    d("ChargeToolsDb", ChargeToolsDb);
    d("CurrencyModel", CurrencyModel);
    d("AllertHelper", AllertHelper);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  void TakeSavedSlots();
  // A save can be edited or come from the server: empty entries and a second group of one type are left out,
  // and an Open outside 0..SlotCount is clamped, each with a warning.
  void ReadSavedSlots();
  collecting::BatteryLimitedSlots* Group(BatterySlotType type) const;

  SlotList* _stateSlots = nullptr;
};

}  // namespace collecting
