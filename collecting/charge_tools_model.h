#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/save_controller.h"
#include "collecting/battery_limited_collection.h"
#include "collecting/charge_tools_db.h"
#include "core/di/injectable.h"
#include "core/ordered_map.h"
#include "domain/app/currency.h"
#include "domain/collecting/charge_tools_state.h"
#include "domain/collecting/i_charge_tools_model.h"
#include "domain/shops/i_trade_model.h"
#include "engine/event.h"
#include "engine/object.h"

namespace scenarios {
class QuestScenarioRunner;
}

namespace collecting {

class ChargeToolsTimeManager;

// The chargeable tools, and the currencies each has a variant for, in the order their states are kept.
inline constexpr ToolType kChargeTools[] = {ToolType::CameraCharge, ToolType::ShovelCharge};
inline constexpr app::CurrencyType kChargeCurrencies[] = {app::CurrencyType::Soft, app::CurrencyType::Hard};

// The one model of the two chargeable tools, the photo camera (CameraCharge) and the plant sickle
// (ShovelCharge): their charges, which variants (bought for soft or for hard currency) the player owns and
// which one is in use, the batteries owned, and what the shops may sell next. Its state is the saved
// ChargeToolsState, changed in place. Main thread only.
//
// For a tool type T: the stored charge of T and a currency C is Charge[C] of ToolsState[T]; the owned tool of
// T and C is the definition whose id is Ids[C]; the current tool of T is the variant in use, whose currency
// selects the charge that is spent, shown and refilled by batteries.
class ChargeToolsModel : public core::di::Injectable, public core::di::IDependent, public IChargeToolsModel {
 public:
  using CurrentToolMap = core::OrderedMap<ToolType, const ChargeDbItem*>;

  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<collecting::ChargeToolsDb> ChargeToolsDb;
  engine::Ref<collecting::ChargeToolsTimeManager> ChargeToolsTimeManager;
  std::shared_ptr<scenarios::QuestScenarioRunner> QuestScenarioRunner;
  // Absent until the shops exist: then nothing is bought.
  std::shared_ptr<shops::ITradeModel> TradeModel;
  std::shared_ptr<collecting::BatteryLimitedCollection> BatteryLimitedCollection;

  // AddItem and RemoveItem of a tool.
  engine::Event<> ChargeToolModelChange;
  // A battery was spent on a tool.
  engine::Event<> BatteryUsed;
  // A tool was bought (its id).
  engine::Event<std::string> ChargableItemBought;
  // Every AddCharge, also when the value did not change: the type and its new stored charge. The charge is
  // that of the variant AddCharge was given, which need not be the current one: listeners that show the
  // charge of the tool in use read GetCharge(type) instead.
  engine::Event<ToolType, float> ChargeUpdated;
  // Every SetToolId.
  engine::Event<ToolType, app::CurrencyType> OnToolChanged;

  ChargeToolsModel();

  // Takes the saved state (and again whenever the game state is replaced), reads it defensively, restores
  // the current camera and then the current sickle, and listens to purchases.
  void OnInjected() override;
  void OnDispose() override;

  // --- queries
  const CurrentToolMap& CurrentTools() const { return _currentTools; }
  const ChargeDbItem* CurrentTool(ToolType type) const;
  // Open battery slots of all groups.
  std::int32_t BatteriesSlotCount() const;
  // Of the current tool; 0 without one.
  std::int32_t GetCharge(ToolType type) const;
  std::int32_t GetCharge(ToolType type, app::CurrencyType currency) const;
  // Of the current tool; -1, 1 and 0 without one (so a fill charge / max never divides by zero).
  std::int32_t GetLevel(ToolType type) const;
  std::int32_t GetMaxCharge(ToolType type) const;
  std::int32_t GetActionDelta(ToolType type) const;
  std::string GetToolId(ToolType type, app::CurrencyType currency) const;
  // The owned tool of that variant; none for an empty id (after the database's warning).
  const ChargeDbItem* GetCurrentTool(ToolType type, app::CurrencyType currency) const;
  static std::int32_t GetCurrentToolLevel(const LevelItem* tool) { return tool ? tool->Level : 0; }
  std::int32_t GetCurrentToolLevel(ToolType type, app::CurrencyType currency) const;
  // Any charge-tools record: the trade model keeps such a purchase out of the inventory.
  bool IsNewToolItem(std::string_view id) const;
  template <class T>
  static bool IsChargeable(const IdItem* item) {
    return dynamic_cast<const T*>(item) != nullptr;
  }
  template <class T>
  bool IsChargeable(std::string_view id) const {
    return ChargeToolsDb && IsChargeable<T>(ChargeToolsDb->GetItemById(id));
  }

  // --- charge
  // The one place where charge changes by an amount: the variant's stored charge + value, at most the
  // tool's MaxCharge, then at least 0; then ChargeUpdated. Nothing for none.
  void AddCharge(const ChargeDbItem* tool, std::int32_t value);
  // AddCharge of the current tool; nothing without one.
  void AddCharge(ToolType type, std::int32_t charge);
  // One use of the current tool: minus its ActionDelta.
  void RemoveDeltaCharge(ToolType type) override;
  // The current tool's stored charge = its MaxCharge / 0; raises nothing (the cheat panel's).
  void BoundChargeToMax(ToolType type);
  void BoundChargeToMin(ToolType type);
  // With a battery of that id owned and accepted by AddChargeFromBattery: one is spent, then BatteryUsed.
  void FillToolWithBattery(ToolType toolType, const Battery* battery);
  // False, changing nothing, without a current tool or when its charge is already at (or above) MaxCharge;
  // else adds RestorePower * MaxCharge (32-bit float, truncated) and returns true.
  bool AddChargeFromBattery(ToolType toolType, const Battery* battery);

  // --- tools
  // SetToolId(type, currency, id) of the tool with that id; an unknown id does nothing more than the
  // database's warning.
  void SetToolId(std::string_view id);
  // Records the variant's owned id; after the tool type's tutorial it (re)starts the variant's recharge
  // timer; then OnToolChanged. The current tool does not change.
  void SetToolId(ToolType type, app::CurrencyType currency, const std::string& value);
  // The tool becomes the current one of its type (CurrentId and the cache); raises nothing.
  void SetToolAsCurrent(const ChargeDbItem* tool);
  // Gives the tool with its start charge (no ChargeUpdated), makes it current and records it as owned.
  void GiveChargeTool(ToolType toolType, std::string_view id);

  // --- items and batteries
  // A battery: AddBattery. A slot group: the whole StartOffer group opens, whatever the record. A tool:
  // SetToolId, then ChargeToolModelChange.
  void AddItem(std::string_view id, std::int32_t quantity);
  // A battery: RemoveBattery. A tool: ChargeToolModelChange only.
  void RemoveItem(std::string_view id, std::int32_t quantity);
  void AddBattery(const std::string& id, std::int32_t quantity);
  // The count stops at 0 ("Can't delete battery" when more was asked than owned); an id never owned only logs.
  void RemoveBattery(const std::string& id, std::int32_t quantity);
  // One definition per owned id (zero counts included), its Quantity the owned count, in the saved order.
  std::vector<Battery*> GetBatteries();
  std::int32_t GetBatteriesCount(BatteryType type);
  // No battery owned of any type that has a definition.
  bool AreSlotsEmpty();
  // Open slots - quantity - every battery owned; negative when quantity more would not fit.
  std::int32_t GetFreeBatterySlots(std::int32_t quantity) const;

  // --- shop rules (shopLevel: the level of the selling shop)
  bool IsChargeToolHardSellable(std::int32_t shopLevel, const ChargeDbItem* tool) const;
  bool IsChargeToolHardSellable(std::int32_t shopLevel, std::string_view toolId) const;
  std::string GetNextAvailableHardToolId(std::int32_t shopLevel, ToolType toolType) const;
  // The camera's answer, else the sickle's.
  std::string GetNextAvailableHardToolId(std::int32_t shopLevel) const;
  bool IsBatteryHardSellable(std::int32_t shopLevel, std::string_view batteryId) const;
  std::string GetNextAvailableSoftChargeToolId(std::int32_t shopLevel, ToolType toolType) const;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void TakeSavedState();
  // A save can be edited or come from the server; see the class notes in the implementation.
  void ReadSavedState();
  void RestoreCurrentTools();
  ChargeToolState* ToolState(ToolType type) const;
  std::int32_t* StoredCharge(ToolType type, app::CurrencyType currency) const;
  bool IsTutorialPassed(ToolType type) const;
  void OnItemBought(std::string id, std::int32_t quantity, std::int32_t totalPrice, app::CurrencyType currencyType);

  ChargeToolsState* _state = nullptr;
  CurrentToolMap _currentTools;
};

}  // namespace collecting
