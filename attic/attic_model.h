#pragma once

#include <memory>
#include <utility>

#include "core/di/injectable.h"
#include "domain/attic/attic_data.h"
#include "domain/attic/i_attic_model.h"
#include "progress/i_location_upgrades_model.h"

namespace attic {

// The player's attic: its level (the level of the attic's location upgrade), decoration slots and storage.
// For now it only holds them; the attic subsystem fills them from the game state.
class AtticModel : public core::di::Injectable, public IAtticModel {
 public:
  std::shared_ptr<progress::ILocationUpgradesModel> LocationUpgradesModel;

  // The attic one level up at once, without waiting or price: its location upgrade's next level.
  void UpgradeToNextLevel() {
    if (LocationUpgradesModel) LocationUpgradesModel->ForceIncreaseLocationUpgrade(progress::LocationUpgradeID::UP_Attic_Attic);
  }

  int Level() const override { return level_; }
  void SetLevel(int level) { level_ = level; }

  const std::shared_ptr<IAtticSlots>& AtticSlots() const override { return atticSlots_; }
  const std::shared_ptr<IStorage>& Storage() const override { return storage_; }
  void SetAtticData(std::shared_ptr<IAtticSlots> slots, std::shared_ptr<IStorage> storage) {
    atticSlots_ = std::move(slots);
    storage_ = std::move(storage);
  }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("LocationUpgradesModel", LocationUpgradesModel);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  int level_ = 1;
  std::shared_ptr<IAtticSlots> atticSlots_;
  std::shared_ptr<IStorage> storage_;
};

}  // namespace attic
