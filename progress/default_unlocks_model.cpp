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

void DefaultUnlocksModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  Injectable::DeclareDependencies(d);
}

}  // namespace progress
