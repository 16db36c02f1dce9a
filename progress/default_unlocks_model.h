#pragma once

#include <memory>

#include "app/definitions/unlocks_db.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "progress/i_unlocks_model.h"

namespace progress {

// A light stand-in for the unlocks model (UnlocksModel is the one the game registers), for fixtures that need
// no timed machine: what the game state's records say, and for a defined unlock without a record what its
// definition starts with (complete when initially unlocked, else available). Only the cheat that completes
// every saved unlock changes a state.
class DefaultUnlocksModel final : public core::di::Injectable, public IUnlocksModel {
 public:
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::UnlocksDB> UnlocksDB;

  app::UnlockID GetUnlockState() override;
  // The record's state; without one the definition's start state; with neither, Complete.
  UnlockState GetUnlockState(app::UnlockID id) override;
  engine::Event<app::UnlockID>& UnlockComplete() override { return unlockComplete_; }
  void DEBUG_UnlockAll() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  const UnlocksState* RecordOf(app::UnlockID id);
  const app::LocationUnlockDefinition* DefinitionOf(app::UnlockID id) const;

  engine::Event<app::UnlockID> unlockComplete_;
};

}  // namespace progress
