#include "progress/default_unlocks_model.h"

#include "app/time/injected.h"

namespace progress {

app::UnlockID DefaultUnlocksModel::GetUnlockState() {
  app::UnlockID completed{};
  if (app::GameState* state = app::Injected(SaveController, "UnlocksModel", "SaveController").GetGameState())
    for (const auto& record : state->Unlocks)
      if (record && record->UnlockState == UnlockState::Complete) completed |= record->ID;
  return completed;
}

UnlockState DefaultUnlocksModel::GetUnlockState(app::UnlockID id) {
  if (app::GameState* state = app::Injected(SaveController, "UnlocksModel", "SaveController").GetGameState())
    for (const auto& record : state->Unlocks)
      if (record && record->ID == id) return record->UnlockState;
  // A new game has no records yet: the design's opening unlocks count as done, the rest wait.
  const app::LocationUnlockDefinition* design = nullptr;
  if (UnlocksDb)
    for (const auto& entry : UnlocksDb->LocationUnlocks)
      if (entry.ID == id) {
        design = &entry;
        break;
      }
  return design && design->InitialUnlocked ? UnlockState::Complete : UnlockState::Available;
}

void DefaultUnlocksModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("UnlocksDb", UnlocksDb);
  Injectable::DeclareDependencies(d);
}

}  // namespace progress
