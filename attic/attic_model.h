#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/definitions/attic_slot_count_db.h"
#include "app/state/save_controller.h"
#include "core/di/container_class.h"
#include "core/di/injectable.h"
#include "domain/attic/attic_data.h"
#include "domain/attic/i_attic_model.h"
#include "domain/progress/location_states.h"
#include "engine/event.h"
#include "progress/i_location_upgrades_model.h"

namespace attic {

// The player's attic: its level is the level of the attic's location upgrade; it turns the level into the
// slot collection of that level and owns the storage, both over the game state's maps. A load of another
// game state rebuilds the collection and hands it to the attic mediator again.
class AtticModel : public core::di::Injectable, public core::di::IDependent, public IAtticModel {
 public:
  static constexpr progress::LocationUpgradeID AtticUpgradeId = progress::LocationUpgradeID::UP_Attic_Attic;

  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::AtticSlotCountDB> AtticSlotCountDb;
  std::shared_ptr<progress::ILocationUpgradesModel> LocationUpgradesModel;
  // For the attic mediator, which depends on this model.
  std::shared_ptr<core::di::Container> Container;

  void OnInjected() override;

  // The attic upgrade's level; 0, with one error, when it has no record.
  int Level() const override;
  const std::shared_ptr<IAtticSlots>& AtticSlots() const override { return _atticSlots; }
  const std::shared_ptr<IStorage>& Storage() const override { return _storage; }

  // After a level change, once the collection was rebuilt; UpgradeFinished follows.
  engine::Event<>& LevelChanged() { return levelChanged_; }
  engine::Event<>& UpgradeFinished() { return upgradeFinished_; }

  // The attic one level up at once, without waiting or price: its location upgrade's next level.
  void UpgradeToNextLevel();
  // A new collection over the game state's slot maps with a copy of the current level's counts; whoever
  // holds the previous one keeps it unchanged.
  void ReloadSlotCollection();
  void FinishUpgrade(progress::LocationUpgradeID id);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnStateReplaced();

  engine::Event<> upgradeFinished_;
  engine::Event<> levelChanged_;
  std::shared_ptr<IAtticSlots> _atticSlots;
  std::shared_ptr<IStorage> _storage;
  // The level the held collection was built for.
  std::optional<int> collectionLevel_;
  mutable bool missingRecordLogged_ = false;
};

}  // namespace attic
