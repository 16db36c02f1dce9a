/*
 * Answers which unlocks are complete by laying the saved records over the definitions. Both
 * queries look for a record first and turn to the definition when there is none, so a saved state
 * outweighs InitialUnlocked. Nothing is cached: each answer walks the lists again and sees the
 * game state as it is now.
 */
#include "progress/default_unlocks_model.h"

#include "app/time/injected.h"

namespace progress {

app::UnlockID DefaultUnlocksModel::GetUnlockState() {
  app::UnlockID completed{};
  if (app::GameState* state = app::Injected(SaveController, "UnlocksModel", "SaveController").GetGameState())
    for (const auto& record : state->Unlocks)
      if (record && record->UnlockState == UnlockState::Complete) completed |= record->ID;
  // A record in another state than Complete keeps its flag out, even when the definition starts
  // unlocked.
  if (UnlocksDB)
    for (const auto& definition : UnlocksDB->LocationUnlocks)
      if (definition.InitialUnlocked && !RecordOf(definition.ID)) completed |= definition.ID;
  return completed;
}

UnlockState DefaultUnlocksModel::GetUnlockState(app::UnlockID id) {
  if (const UnlocksState* record = RecordOf(id)) return record->UnlockState;
  if (const app::LocationUnlockDefinition* definition = DefinitionOf(id))
    return definition->InitialUnlocked ? UnlockState::Complete : UnlockState::Available;
  return UnlockState::Complete;
}

void DefaultUnlocksModel::DEBUG_UnlockAll() {
  app::GameState* state = app::Injected(SaveController, "UnlocksModel", "SaveController").GetGameState();
  if (!state) return;
  // A copy: a handler may add records.
  const auto records = state->Unlocks;
  // The copied list shares its records with the game state, so the writes reach the saved ones.
  // Definitions without a record raise nothing.
  for (const auto& record : records) {
    if (!record) continue;
    record->UnlockState = UnlockState::Complete;
    unlockComplete_.Raise(record->ID);
  }
}

// The pointer is borrowed from the game state; null means no record or no state.
const UnlocksState* DefaultUnlocksModel::RecordOf(app::UnlockID id) {
  if (app::GameState* state = app::Injected(SaveController, "UnlocksModel", "SaveController").GetGameState())
    for (const auto& record : state->Unlocks)
      if (record && record->ID == id) return record.get();
  return nullptr;
}

const app::LocationUnlockDefinition* DefaultUnlocksModel::DefinitionOf(app::UnlockID id) const {
  if (!UnlocksDB) return nullptr;
  for (const auto& definition : UnlocksDB->LocationUnlocks)
    if (definition.ID == id) return &definition;
  return nullptr;
}

void DefaultUnlocksModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("UnlocksDB", UnlocksDB);
  Injectable::DeclareDependencies(d);
}

}  // namespace progress
