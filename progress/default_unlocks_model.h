#pragma once

#include <memory>

#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "progress/i_unlocks_model.h"

namespace progress {

// The location unlocks until their own model is registered: what the game state's records say.
class DefaultUnlocksModel final : public core::di::Injectable, public IUnlocksModel {
 public:
  std::shared_ptr<app::ISaveController> SaveController;

  // The flags of the records whose state is Complete; an unlock without a record is not complete.
  app::UnlockID GetUnlockState() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
};

}  // namespace progress
