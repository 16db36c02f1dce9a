#pragma once

#include <memory>

#include "app/definitions/unlocks_db.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "progress/i_unlocks_model.h"

namespace progress {

// The location unlocks until their own model is registered: what the game state's records say. Nothing
// completes here, so UnlockComplete is never raised.
class DefaultUnlocksModel final : public core::di::Injectable, public IUnlocksModel {
 public:
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::UnlocksDB> UnlocksDb;

  // The flags of the records whose state is Complete; an unlock without a record is not complete.
  app::UnlockID GetUnlockState() override;
  // The first record with that id; without one, Complete for a design that starts unlocked, else Available.
  UnlockState GetUnlockState(app::UnlockID id) override;
  engine::Event<app::UnlockID>& UnlockComplete() override { return unlockComplete_; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Event<app::UnlockID> unlockComplete_;
};

}  // namespace progress
