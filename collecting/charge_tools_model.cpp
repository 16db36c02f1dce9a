/*
 * Works in place on the charge-tool section of the loaded game state: _state points into it, so
 * charges, owned ids and battery counts are changed directly in the save. On injection, and again
 * when the save controller reports a replaced state, the section is repaired first and the current
 * tools are then looked up in the database. Charge queries and changes go from a tool type to its
 * record in _currentTools, and from that record's currency to the stored number. Battery use links
 * both halves: a battery is taken from the saved counts once its charge has been accepted. The
 * shop rules at the end compare owned levels with a shop level and change nothing.
 */
#include "collecting/charge_tools_model.h"

#include <algorithm>
#include <limits>

#include "app/state/game_state.h"
#include "collecting/charge_tools_time_manager.h"
#include "core/truncate_to_int.h"
#include "engine/log.h"
#include "scenarios/quest_scenario_runner.h"

namespace collecting {
namespace {

using app::CurrencyType;

void WarnToolModel(const std::string& text) { engine::Log::Warning("[ToolModel] " + text); }

// Sums are made in 64 bits and narrowed here, so an overflow stops at the limit instead of
// wrapping: a count of 2147483647 plus 1 stays 2147483647.
std::int32_t Clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// The entry of a per-currency map, added with its new-game value (and a warning) when the save lacks it.
template <class V>
V& Entry(core::OrderedMap<CurrencyType, V>& map, CurrencyType currency, const V& fresh, const std::string& what) {
  // The result refers to the value inside the map, so a caller can repair it in place. An entry
  // that exists is returned as it is, even if its value is bad; checking it is left to the caller.
  auto it = map.find(currency);
  if (it != map.end()) return it->second;
  WarnToolModel("The saved " + what + " has no " + core::EnumToString(currency) + " entry; it starts as in a new game");
  return map.insert_or_assign(currency, fresh).first->second;
}

}  // namespace

// A null entry means that no tool of that type is in use.
ChargeToolsModel::ChargeToolsModel() {
  for (ToolType type : kChargeTools) _currentTools.insert_or_assign(type, nullptr);
}

// The state is read before subscribing, so a save that is already loaded takes effect at once and
// later ones arrive through StateReplaced.
void ChargeToolsModel::OnInjected() {
  TakeSavedState();
  if (SaveController)
    SaveController->StateReplaced().Subscribe(engine::MakeDelegate(this, &ChargeToolsModel::TakeSavedState));
  if (TradeModel) TradeModel->ItemBought().Subscribe(engine::MakeDelegate(this, &ChargeToolsModel::OnItemBought));
}

// Mirrors the subscriptions made in OnInjected. A handler added there needs its counterpart here,
// or the event could still call this object after disposal.
void ChargeToolsModel::OnDispose() {
  if (SaveController)
    SaveController->StateReplaced().Unsubscribe(engine::MakeDelegate(this, &ChargeToolsModel::TakeSavedState));
  if (TradeModel) TradeModel->ItemBought().Unsubscribe(engine::MakeDelegate(this, &ChargeToolsModel::OnItemBought));
}

void ChargeToolsModel::TakeSavedState() {
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  // The pointer leads into a game state owned elsewhere, so it has to be taken anew after each
  // replacement.
  _state = state ? &state->ChargeToolsState : nullptr;
  if (!_state) return;
  // The repair comes first because it drops a current id that does not fit its tool type; the
  // restore then looks up what is left.
  ReadSavedState();
  RestoreCurrentTools();
}

// Nothing of a save is trusted as an index or an id: a missing tool entry (or one of its per-currency
// entries) is recreated as in a new game, an id the database does not know for that tool and currency reads
// as none, negative charges and battery counts read as 0, and batteries the database does not know stay
// counted. Each repair logs a warning; nothing throws.
void ChargeToolsModel::ReadSavedState() {
  for (ToolType type : kChargeTools) {
    const std::string name = core::EnumToString(type);
    // Indexing adds an empty pointer for a missing type and the block below fills it, so ToolState
    // finds an entry for each type in kChargeTools afterwards.
    auto& entry = _state->ToolsState[type];
    if (!entry) {
      WarnToolModel("The saved state has no " + name + "; it starts as in a new game");
      entry = std::make_shared<ChargeToolState>();
    }
    // A default-built entry is the source of the new-game values. It is read with at, so its maps
    // need a value for each currency in kChargeCurrencies.
    const ChargeToolState fresh;
    for (CurrencyType currency : kChargeCurrencies) {
      const std::string variant = name + " " + core::EnumToString(currency);
      std::int32_t& charge = Entry(entry->Charge, currency, fresh.Charge.at(currency), name + " charge");
      if (charge < 0) {
        WarnToolModel("The saved charge of " + variant + " is " + std::to_string(charge) + "; read as 0");
        charge = 0;
      }
      Entry(entry->TimerInited, currency, fresh.TimerInited.at(currency), name + " timer flag");
      std::string& id = Entry(entry->Ids, currency, fresh.Ids.at(currency), name + " tool id");
      const ChargeDbItem* tool = ChargeToolsDb ? ChargeToolsDb->FindToolById(id) : nullptr;
      // An empty id is the normal mark for a variant that is not owned and passes without a
      // warning. Without a database the lookup yields null, so a non-empty id is cleared too.
      if (!id.empty() && (!tool || tool->ToolType != type || tool->CurrencyType != currency)) {
        WarnToolModel("The saved tool id \"" + id + "\" is no " + variant + " tool; read as none");
        id.clear();
      }
    }
    // Just the type is compared here, not the currency, because the tool in use may be of either
    // variant.
    if (entry->CurrentId && !entry->CurrentId->empty()) {
      const ChargeDbItem* tool = ChargeToolsDb ? ChargeToolsDb->FindToolById(*entry->CurrentId) : nullptr;
      if (!tool || tool->ToolType != type) {
        WarnToolModel("The saved current tool \"" + *entry->CurrentId + "\" is no " + name + " tool; read as none");
        entry->CurrentId.reset();
      }
    }
  }
  for (auto& [id, count] : _state->Batteries) {
    if (count < 0) {
      WarnToolModel("The saved count of battery \"" + id + "\" is " + std::to_string(count) + "; read as 0");
      count = 0;
    }
    // A battery that is kept this way still takes up room, since GetFreeBatterySlots adds up the
    // saved counts without asking the database.
    if (ChargeToolsDb && !std::any_of(ChargeToolsDb->Batteries.begin(), ChargeToolsDb->Batteries.end(),
                                      [&](const Battery& b) { return b.Id == id; }))
      WarnToolModel("The saved battery \"" + id + "\" is not in the database; it is kept");
  }
}

void ChargeToolsModel::RestoreCurrentTools() {
  for (ToolType type : kChargeTools) {
    const ChargeToolState* entry = ToolState(type);
    const ChargeDbItem* tool = nullptr;
    if (entry && entry->CurrentId && !entry->CurrentId->empty() && ChargeToolsDb)
      tool = ChargeToolsDb->GetToolById(*entry->CurrentId);
    // Null is written as well, so that a tool from the previous save does not stay current when
    // the new save names none.
    _currentTools.insert_or_assign(type, tool);
  }
}

// The entry belongs to the saved state. The raw pointer is for immediate use and must not be kept
// across a state replacement.
ChargeToolState* ChargeToolsModel::ToolState(ToolType type) const {
  if (!_state) return nullptr;
  auto it = _state->ToolsState.find(type);
  return it == _state->ToolsState.end() ? nullptr : it->second.get();
}

// Null when the state, the tool entry or the currency entry is absent. Callers write through the
// pointer, and such a write raises no event by itself.
std::int32_t* ChargeToolsModel::StoredCharge(ToolType type, CurrencyType currency) const {
  ChargeToolState* entry = ToolState(type);
  if (!entry) return nullptr;
  auto it = entry->Charge.find(currency);
  return it == entry->Charge.end() ? nullptr : &it->second;
}

// Without a runner the tutorial counts as not passed, so SetToolId starts no timer, a level 1 hard
// tool is not sellable and no soft upgrade is offered.
bool ChargeToolsModel::IsTutorialPassed(ToolType type) const {
  return QuestScenarioRunner && QuestScenarioRunner->IsChargeToolTutorialPassed(type);
}

// --- queries

const ChargeDbItem* ChargeToolsModel::CurrentTool(ToolType type) const {
  auto it = _currentTools.find(type);
  return it == _currentTools.end() ? nullptr : it->second;
}

std::int32_t ChargeToolsModel::BatteriesSlotCount() const {
  return BatteryLimitedCollection ? BatteryLimitedCollection->OpenSlots() : 0;
}

// The two variants of a type keep separate charges; this reads the one belonging to the tool in
// use.
std::int32_t ChargeToolsModel::GetCharge(ToolType type) const {
  const ChargeDbItem* tool = CurrentTool(type);
  return tool ? GetCharge(type, tool->CurrencyType) : 0;
}

std::int32_t ChargeToolsModel::GetCharge(ToolType type, CurrencyType currency) const {
  const std::int32_t* charge = StoredCharge(type, currency);
  return charge ? *charge : 0;
}

std::int32_t ChargeToolsModel::GetLevel(ToolType type) const {
  const ChargeDbItem* tool = CurrentTool(type);
  return tool ? tool->Level : -1;
}

// With no tool the maximum is 1 while GetCharge gives 0, so a caller that divides one by the other
// gets 0 instead of dividing by zero.
std::int32_t ChargeToolsModel::GetMaxCharge(ToolType type) const {
  const ChargeDbItem* tool = CurrentTool(type);
  return tool ? tool->MaxCharge : 1;
}

std::int32_t ChargeToolsModel::GetActionDelta(ToolType type) const {
  const ChargeDbItem* tool = CurrentTool(type);
  return tool ? tool->ActionDelta : 0;
}

std::string ChargeToolsModel::GetToolId(ToolType type, CurrencyType currency) const {
  const ChargeToolState* entry = ToolState(type);
  if (!entry) return {};
  auto it = entry->Ids.find(currency);
  return it == entry->Ids.end() ? std::string() : it->second;
}

// Finds the owned tool of the given variant through the saved Ids, whether or not it is in use.
// CurrentTool is the one that tells which tool is in use.
const ChargeDbItem* ChargeToolsModel::GetCurrentTool(ToolType type, CurrencyType currency) const {
  return ChargeToolsDb ? ChargeToolsDb->GetToolById(GetToolId(type, currency)) : nullptr;
}

std::int32_t ChargeToolsModel::GetCurrentToolLevel(ToolType type, CurrencyType currency) const {
  return GetCurrentToolLevel(GetCurrentTool(type, currency));
}

bool ChargeToolsModel::IsNewToolItem(std::string_view id) const {
  return ChargeToolsDb && ChargeToolsDb->GetItemById(id) != nullptr;
}

// --- charge

void ChargeToolsModel::AddCharge(const ChargeDbItem* tool, std::int32_t value) {
  // The charge changed is that of the given tool's own variant, so the tool need not be the
  // current one.
  if (!tool) return;
  std::int32_t* stored = StoredCharge(tool->ToolType, tool->CurrencyType);
  if (!stored) return;
  const std::int32_t old = *stored;
  engine::Log::Warning("[ToolModel] Old charge " + std::to_string(old));
  // A negative value drains the tool. With a MaxCharge of 100 and an old charge of 90, adding 25
  // gives 115 and is cut to 100, while adding -120 gives -30 and is raised to 0.
  std::int64_t next = static_cast<std::int64_t>(old) + value;
  // The upper bound first, so that a MaxCharge of 0 or less gives 0.
  if (next > tool->MaxCharge) next = tool->MaxCharge;
  if (next <= 0) next = 0;
  *stored = Clamped(next);
  engine::Log::Warning("[ToolModel] New charge " + std::to_string(*stored));
  // Listeners get the absolute charge, not a share of the maximum, and are called even when the
  // bounds left the number unchanged.
  ChargeUpdated.Raise(tool->ToolType, static_cast<float>(*stored));
}

void ChargeToolsModel::AddCharge(ToolType type, std::int32_t charge) { AddCharge(CurrentTool(type), charge); }

// Takes the cost of one action. A charge smaller than the cost is not refused but ends at 0: a
// charge of 3 with an ActionDelta of 5 leaves 0.
void ChargeToolsModel::RemoveDeltaCharge(ToolType type) {
  if (const ChargeDbItem* tool = CurrentTool(type)) AddCharge(tool, -tool->ActionDelta);
}

// Writes the stored charge directly instead of going through AddCharge, so ChargeUpdated is not
// raised.
void ChargeToolsModel::BoundChargeToMax(ToolType type) {
  const ChargeDbItem* tool = CurrentTool(type);
  if (std::int32_t* stored = tool ? StoredCharge(type, tool->CurrencyType) : nullptr) *stored = tool->MaxCharge;
}

void ChargeToolsModel::BoundChargeToMin(ToolType type) {
  const ChargeDbItem* tool = CurrentTool(type);
  if (std::int32_t* stored = tool ? StoredCharge(type, tool->CurrencyType) : nullptr) *stored = 0;
}

void ChargeToolsModel::FillToolWithBattery(ToolType toolType, const Battery* battery) {
  if (!battery || !_state) return;
  auto owned = _state->Batteries.find(battery->Id);
  if (owned == _state->Batteries.end() || owned->second < 1) return;
  // The battery is removed after the tool has accepted the charge, so a full tool or a missing
  // current tool costs the player nothing. BatteryUsed follows when both the charge and the count
  // are up to date.
  if (!AddChargeFromBattery(toolType, battery)) return;
  RemoveBattery(battery->Id, 1);
  BatteryUsed.Raise();
}

bool ChargeToolsModel::AddChargeFromBattery(ToolType toolType, const Battery* battery) {
  const ChargeDbItem* tool = CurrentTool(toolType);
  if (!tool || !battery) return false;
  // A charge above MaxCharge (a start charge above it) counts as full: taking the battery would drop the
  // charge to MaxCharge and lose the battery too.
  if (GetCharge(toolType, tool->CurrencyType) >= tool->MaxCharge) return false;
  // RestorePower is a share of the maximum, so a battery gives more to a bigger tool: 0.25 with a
  // MaxCharge of 200 adds 50. At a charge of 180 the bound in AddCharge keeps 200 and the rest of
  // the battery is lost.
  const float amount = battery->RestorePower * static_cast<float>(tool->MaxCharge);
  AddCharge(toolType, core::TruncateToInt(amount));
  return true;
}

// --- tools

void ChargeToolsModel::SetToolId(std::string_view id) {
  const ChargeDbItem* tool = ChargeToolsDb ? ChargeToolsDb->GetToolById(id) : nullptr;
  // The type and currency come from the database record, so the id alone decides which variant is
  // replaced. An unknown id changes nothing.
  if (tool) SetToolId(tool->ToolType, tool->CurrencyType, tool->Id);
}

// Records which tool is owned for a variant. It changes neither the tool in use nor the charge;
// GiveChargeTool sets those before calling it.
void ChargeToolsModel::SetToolId(ToolType type, CurrencyType currency, const std::string& value) {
  ChargeToolState* entry = ToolState(type);
  if (!entry) return;
  entry->Ids.insert_or_assign(currency, value);
  if (IsTutorialPassed(type)) {
    if (auto* timers = ChargeToolsTimeManager.Get()) timers->StartTimer(type, currency);
  }
  // Raised last, so listeners already find the new id in the state and the timer start already
  // requested.
  OnToolChanged.Raise(type, currency);
}

void ChargeToolsModel::SetToolAsCurrent(const ChargeDbItem* tool) {
  if (!tool) return;
  ChargeToolState* entry = ToolState(tool->ToolType);
  if (!entry) return;
  // The saved id and the cached pointer must change together, because RestoreCurrentTools rebuilds
  // the pointer from that id after the next load.
  entry->CurrentId = tool->Id;
  _currentTools.insert_or_assign(tool->ToolType, tool);
}

void ChargeToolsModel::GiveChargeTool(ToolType toolType, std::string_view id) {
  const ChargeDbItem* tool = ChargeToolsDb ? ChargeToolsDb->GetToolById(id) : nullptr;
  if (!tool) return;
  // The charge is stored under the type asked for and the tool is made current under its own: a tool of
  // another type would put its start charge into the wrong tool's charge.
  if (tool->ToolType != toolType) {
    engine::Log::Error("[ToolModel] Can't give " + tool->Id + " as a " + core::EnumToString(toolType) +
                       ": it is a " + core::EnumToString(tool->ToolType));
    return;
  }
  std::int32_t* stored = StoredCharge(toolType, tool->CurrencyType);
  if (!stored) return;
  *stored = tool->ChargeStartCount;
  // The charge and the current tool are set before the id, because SetToolId raises OnToolChanged
  // and its listeners should find all three in place.
  SetToolAsCurrent(tool);
  SetToolId(tool->ToolType, tool->CurrencyType, tool->Id);
}

// --- items and batteries

void ChargeToolsModel::AddItem(std::string_view id, std::int32_t quantity) {
  const IdItem* item = ChargeToolsDb ? ChargeToolsDb->GetItemById(id) : nullptr;
  if (IsChargeable<Battery>(item)) {
    AddBattery(item->Id, quantity);
  } else if (IsChargeable<collecting::BatterySlots>(item)) {
    // The quantity plays no part for a slot item: one unlock is requested per call.
    if (BatteryLimitedCollection) BatteryLimitedCollection->UnlockSlot(BatterySlotType::StartOffer, 0);
  } else if (IsChargeable<ChargeDbItem>(item)) {
    SetToolId(item->Id);
    ChargeToolModelChange.Raise();
  }
}

void ChargeToolsModel::RemoveItem(std::string_view id, std::int32_t quantity) {
  const IdItem* item = ChargeToolsDb ? ChargeToolsDb->GetItemById(id) : nullptr;
  if (IsChargeable<Battery>(item)) {
    RemoveBattery(item->Id, quantity);
  } else if (IsChargeable<ChargeDbItem>(item)) {
    ChargeToolModelChange.Raise();
  }
}

void ChargeToolsModel::AddBattery(const std::string& id, std::int32_t quantity) {
  if (!_state) return;
  if (quantity <= 0) {
    engine::Log::Error("[ToolModel] Can't add " + std::to_string(quantity) + " batteries " + id);
    return;
  }
  // Indexing starts a battery not held before at 0. The open slots are not checked here;
  // GetFreeBatterySlots answers that question.
  std::int32_t& count = _state->Batteries[id];
  count = Clamped(static_cast<std::int64_t>(count) + quantity);
}

void ChargeToolsModel::RemoveBattery(const std::string& id, std::int32_t quantity) {
  if (!_state) return;
  auto it = _state->Batteries.find(id);
  if (it == _state->Batteries.end() || quantity < 0) {
    engine::Log::Error("Can't delete battery");
    return;
  }
  // A count never goes below 0: it would make room for batteries the slots do not have.
  if (quantity > it->second) {
    engine::Log::Error("Can't delete battery");
    // Asking for more than is held empties the count and logs an error: removing 5 from 2 leaves
    // 0. An unknown id or a negative quantity, by contrast, changes nothing.
    it->second = 0;
    return;
  }
  it->second -= quantity;
}

std::vector<Battery*> ChargeToolsModel::GetBatteries() {
  if (!ChargeToolsDb || !_state) return {};
  return ChargeToolsDb->GetBatteries(_state->Batteries);
}

std::int32_t ChargeToolsModel::GetBatteriesCount(BatteryType type) {
  std::int64_t count = 0;
  for (const Battery* battery : GetBatteries())
    if (battery->Type == type) count += battery->Quantity;
  return Clamped(count);
}

// Counts by battery type through the database, so without one the answer is true whatever the save
// holds.
bool ChargeToolsModel::AreSlotsEmpty() {
  std::int64_t owned = 0;
  for (BatteryType type : core::EnumValues<BatteryType>()) {
    const Battery* battery = ChargeToolsDb ? ChargeToolsDb->GetBatteryByType(type) : nullptr;
    if (battery) owned += GetBatteriesCount(battery->Type);
  }
  return owned == 0;
}

std::int32_t ChargeToolsModel::GetFreeBatterySlots(std::int32_t quantity) const {
  // The quantity is the number of batteries about to be added, and each single battery takes a
  // slot. With 6 open slots, 4 held and a quantity of 3 the result is -1, and a negative result
  // means they do not fit.
  std::int64_t free = static_cast<std::int64_t>(BatteriesSlotCount()) - quantity;
  if (_state)
    for (const auto& [id, count] : _state->Batteries) free -= count;
  return Clamped(free);
}

void ChargeToolsModel::OnItemBought(std::string id, std::int32_t /*quantity*/, std::int32_t /*totalPrice*/,
                                    CurrencyType /*currencyType*/) {
  if (!IsChargeable<ChargeDbItem>(id)) return;
  // Raised before the id is stored, so a listener can still read the previously owned tool of that
  // variant.
  ChargableItemBought.Raise(id);
  SetToolId(id);
}

// --- shop rules

bool ChargeToolsModel::IsChargeToolHardSellable(std::int32_t shopLevel, const ChargeDbItem* tool) const {
  if (!tool || tool->CurrencyType != CurrencyType::Hard) return false;
  const ChargeDbItem* owned = GetCurrentTool(tool->ToolType, CurrencyType::Hard);
  // Hard tools are sold one level at a time: an owner of level 2 can buy just level 3, and needs a
  // shop level of at least 3. Without an owned tool the sequence starts at level 1, which also
  // requires the tutorial to be passed.
  const std::int32_t next = owned ? owned->Level + 1 : 1;
  if (tool->Level == 1 && !IsTutorialPassed(tool->ToolType)) return false;
  return tool->Level == next && shopLevel >= tool->Level;
}

bool ChargeToolsModel::IsChargeToolHardSellable(std::int32_t shopLevel, std::string_view toolId) const {
  return IsChargeToolHardSellable(shopLevel, ChargeToolsDb ? ChargeToolsDb->GetToolById(toolId) : nullptr);
}

std::string ChargeToolsModel::GetNextAvailableHardToolId(std::int32_t shopLevel, ToolType toolType) const {
  if (!ChargeToolsDb) return {};
  const ChargeDbItem* owned = GetCurrentTool(toolType, CurrencyType::Hard);
  // The lower bound of 1 covers an owned record with a negative level: -1 would ask for level 0,
  // and the bound makes it 1.
  const std::int32_t needed = std::max(1, owned ? owned->Level + 1 : 1);
  for (const ChargeDbItem& candidate : ChargeToolsDb->ChargeTools) {
    if (candidate.ToolType != toolType || candidate.CurrencyType != CurrencyType::Hard || candidate.Level != needed)
      continue;
    // The first tool of the needed level decides; if it may not be sold, the search ends with an
    // empty id.
    return IsChargeToolHardSellable(shopLevel, &candidate) ? candidate.Id : std::string();
  }
  return {};
}

// The camera has priority: a shovel is offered when there is no camera tool to sell.
std::string ChargeToolsModel::GetNextAvailableHardToolId(std::int32_t shopLevel) const {
  std::string camera = GetNextAvailableHardToolId(shopLevel, ToolType::CameraCharge);
  return camera.empty() ? GetNextAvailableHardToolId(shopLevel, ToolType::ShovelCharge) : camera;
}

// Batteries have no order of purchase, so the shop level alone decides. An unknown id is not
// sellable.
bool ChargeToolsModel::IsBatteryHardSellable(std::int32_t shopLevel, std::string_view batteryId) const {
  if (!ChargeToolsDb) return false;
  for (const Battery& battery : ChargeToolsDb->Batteries)
    if (battery.Id == batteryId) return shopLevel >= battery.Level;
  return false;
}

std::string ChargeToolsModel::GetNextAvailableSoftChargeToolId(std::int32_t shopLevel, ToolType toolType) const {
  if (!ChargeToolsDb || !IsTutorialPassed(toolType)) return {};
  const ChargeDbItem* owned = GetCurrentTool(toolType, CurrencyType::Soft);
  // Soft tools are offered as upgrades, so an owned one is required, unlike hard tools, which can
  // start from none.
  if (!owned) return {};
  // A soft upgrade may be one level ahead of the shop. With shop level 2 and an owned level 2 the
  // target is 3; with shop level 1 it is 2, the level already owned.
  const std::int32_t level = std::min(shopLevel + 1, owned->Level + 1);
  for (const ChargeDbItem& candidate : ChargeToolsDb->ChargeTools) {
    if (candidate.ToolType != toolType || candidate.CurrencyType != CurrencyType::Soft || candidate.Level != level)
      continue;
    // When the shop level holds the target at the owned level, the candidate is the owned tool
    // itself and nothing is offered.
    return candidate.Id != owned->Id ? candidate.Id : std::string();
  }
  return {};
}

void ChargeToolsModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("ChargeToolsDb", ChargeToolsDb);
  d("ChargeToolsTimeManager", ChargeToolsTimeManager);
  d("QuestScenarioRunner", QuestScenarioRunner);
  d("TradeModel", TradeModel);
  d("BatteryLimitedCollection", BatteryLimitedCollection);
  core::di::Injectable::DeclareDependencies(d);
}

}  // namespace collecting
