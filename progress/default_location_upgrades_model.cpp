/*
 * Moves location upgrades from Ready through InProgress and Finished to Ready again or Complete,
 * and keeps their level in the game state's records. The methods work on records that Record finds
 * or adds, change them in place and only then raise an event, so listeners already see the new
 * state. Start, Finish and Complete must follow in that order: a call made in another state
 * changes nothing and raises nothing.
 */
#include "progress/default_location_upgrades_model.h"

#include "app/time/injected.h"
#include "core/enum_info.h"
#include "engine/log.h"

namespace progress {

std::shared_ptr<LocationUpgradesState> DefaultLocationUpgradesModel::Record(LocationUpgradeID id) {
  app::GameState* state = app::Injected(SaveController, "LocationUpgradesModel", "SaveController").GetGameState();
  if (!state) return nullptr;
  // A record already in the state wins over the design data, so it keeps its own MaxLevel even
  // when the design now lists more levels.
  for (const auto& record : state->LocationUpgrades)
    if (record && record->ID == id) return record;
  const app::LocationUpgradeDefinition* design = UnlocksDb ? UnlocksDb->GetLocationUpgradeData(id) : nullptr;
  if (!design) return nullptr;
  auto record = std::make_shared<LocationUpgradesState>();
  record->ID = id;
  record->LocationUpgradeState = LocationUpgradeState::Ready;
  // Levels count from 0, so four designed levels give MaxLevel 4 and a highest Level of 3.
  record->MaxLevel = static_cast<std::int32_t>(design->UpgradeLevels.size());
  record->UnlockId = design->LocationID;
  record->SceneUnlockId = design->LocationSceneID;
  state->LocationUpgrades.push_back(record);
  return record;
}

LocationUpgradeState DefaultLocationUpgradesModel::GetLocationUpgradeState(LocationUpgradeID id) {
  const auto record = Record(id);
  return record ? record->LocationUpgradeState : LocationUpgradeState::Ready;
}

std::int32_t DefaultLocationUpgradesModel::GetLocationUpgradeCurrentLevel(LocationUpgradeID id) {
  const auto record = Record(id);
  return record ? record->Level : 0;
}

std::vector<std::shared_ptr<LocationUpgradesState>> DefaultLocationUpgradesModel::GetLocationUpgradeStates() {
  // Every designed upgrade has its record, as the full model makes them at start-up.
  if (UnlocksDb)
    for (const auto& design : UnlocksDb->LocationUpgrades) Record(design.ID);
  // The pointers go into a list of their own, so a listener that adds a record while
  // DEBUG_UpgradeAll walks the result does not disturb that loop.
  std::vector<std::shared_ptr<LocationUpgradesState>> records;
  if (app::GameState* state = app::Injected(SaveController, "LocationUpgradesModel", "SaveController").GetGameState())
    for (const auto& record : state->LocationUpgrades)
      if (record) records.push_back(record);
  return records;
}

void DefaultLocationUpgradesModel::ForceMaximizeLocationUpgrade(LocationUpgradeID id) {
  const auto record = Record(id);
  if (!record) {
    engine::Log::Error("Can't find location upgrade with ID=" + std::string(core::EnumName(id)));
    return;
  }
  record->LocationUpgradeState = LocationUpgradeState::Complete;
  record->Level = record->MaxLevel - 1;
  complete_.Raise(id);
}

void DefaultLocationUpgradesModel::ForceIncreaseLocationUpgrade(LocationUpgradeID id) {
  const auto record = Record(id);
  // With MaxLevel 4, level 2 goes to 3 and a further call leaves it there without an event.
  if (!record || record->LocationUpgradeState != LocationUpgradeState::Ready || record->Level >= record->MaxLevel - 1)
    return;
  ++record->Level;
  complete_.Raise(id);
}

void DefaultLocationUpgradesModel::ForceDecreaseLocationUpgrade(LocationUpgradeID id) {
  const auto record = Record(id);
  if (!record || record->LocationUpgradeState != LocationUpgradeState::Ready || record->Level <= 0) return;
  --record->Level;
  complete_.Raise(id);
}

void DefaultLocationUpgradesModel::DEBUG_UpgradeAll() {
  for (const auto& record : GetLocationUpgradeStates()) {
    // Ends the loop rather than skipping one record: this upgrade and those behind it in the list
    // stay as they are.
    if (record->ID == LocationUpgradeID::UP_Attic_Attic) break;
    record->Level = record->MaxLevel - 1;
    record->LocationUpgradeState = LocationUpgradeState::Complete;
    complete_.Raise(record->ID);
  }
}

void DefaultLocationUpgradesModel::StartLocationUpgrade(LocationUpgradeID id) {
  const auto record = Record(id);
  if (!record || record->LocationUpgradeState != LocationUpgradeState::Ready) return;
  record->LocationUpgradeState = LocationUpgradeState::InProgress;
  started_.Raise(id);
}

void DefaultLocationUpgradesModel::FinishLocationUpgrade(LocationUpgradeID id) {
  const auto record = Record(id);
  if (!record || record->LocationUpgradeState != LocationUpgradeState::InProgress) return;
  record->LocationUpgradeState = LocationUpgradeState::Finished;
  finished_.Raise(id);
}

void DefaultLocationUpgradesModel::CompleteLocationUpgrade(LocationUpgradeID id) {
  const auto record = Record(id);
  if (!record || record->LocationUpgradeState != LocationUpgradeState::Finished) return;
  ++record->Level;
  // Level has just gone up. With MaxLevel 3, the first completion gives level 1, and 2 < 3 means
  // Ready; the second gives level 2, and 3 < 3 fails, so Complete.
  record->LocationUpgradeState =
      record->Level + 1 < record->MaxLevel ? LocationUpgradeState::Ready : LocationUpgradeState::Complete;
  complete_.Raise(id);
}

void DefaultLocationUpgradesModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("UnlocksDb", UnlocksDb);
  Injectable::DeclareDependencies(d);
}

}  // namespace progress
