#pragma once

#include <memory>

#include "app/definitions/unlocks_db.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "progress/i_location_upgrades_model.h"

namespace progress {

// A light stand-in for the upgrades model (LocationUpgradesModel is the one the game registers), for fixtures
// that need no payment or timers: the game state's records (one per designed upgrade, made Ready at level 0
// when missing) and the level machine, so that scripts and cheats can move an upgrade through its states.
class DefaultLocationUpgradesModel final : public core::di::Injectable, public ILocationUpgradesModel {
 public:
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::UnlocksDB> UnlocksDb;

  engine::Event<LocationUpgradeID>& LocationUpgradeStarted() override { return started_; }
  engine::Event<LocationUpgradeID>& LocationUpgradeFinished() override { return finished_; }
  engine::Event<LocationUpgradeID>& LocationUpgradeComplete() override { return complete_; }

  // Ready for an upgrade that is not designed.
  LocationUpgradeState GetLocationUpgradeState(LocationUpgradeID id) override;
  // 0 for an upgrade that is not designed.
  std::int32_t GetLocationUpgradeCurrentLevel(LocationUpgradeID id) override;
  // Makes the records of the designed upgrades that have none first.
  std::vector<std::shared_ptr<LocationUpgradesState>> GetLocationUpgradeStates() override;
  void ForceMaximizeLocationUpgrade(LocationUpgradeID id) override;
  void ForceIncreaseLocationUpgrade(LocationUpgradeID id) override;
  void ForceDecreaseLocationUpgrade(LocationUpgradeID id) override;
  void DEBUG_UpgradeAll() override;

  // Ready → InProgress, then LocationUpgradeStarted.
  void StartLocationUpgrade(LocationUpgradeID id);
  // InProgress → Finished, then LocationUpgradeFinished.
  void FinishLocationUpgrade(LocationUpgradeID id);
  // The next level: Ready while levels are left, else Complete; then LocationUpgradeComplete.
  void CompleteLocationUpgrade(LocationUpgradeID id);

  // The record of a designed upgrade, made when missing; null for an upgrade that is not designed.
  std::shared_ptr<LocationUpgradesState> Record(LocationUpgradeID id);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Event<LocationUpgradeID> started_;
  engine::Event<LocationUpgradeID> finished_;
  engine::Event<LocationUpgradeID> complete_;
};

}  // namespace progress
