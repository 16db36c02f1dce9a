#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/definitions/unlocks_db.h"
#include "app/time/current_time_provider.h"
#include "core/di/injectable.h"
#include "domain/app/collectible_flags.h"
#include "domain/progress/location_states.h"
#include "engine/event.h"
#include "progress/i_unlock_quests_mediator.h"
#include "world/interactive_objects_db.h"

namespace progress {

class LocationUpgradesModel;
class QuestsModel;
class UnlocksModel;

// Keeps the quest log in step with the timed unlocks and upgrades: a waiting entry while one waits, a marked
// text entry (and the object marked in the world) once the wait is over, nothing once it is completed. Every
// entry's id is the enumeration name of its unlock or upgrade. A quest-log skip of such an entry tells the
// right model to finish the wait (the quest log has already taken the hard currency).
class UnlockQuestsMediator final : public core::di::Injectable, public core::di::IDependent,
                                   public IUnlockQuestsMediator {
 public:
  std::shared_ptr<progress::UnlocksModel> UnlocksModel;
  std::shared_ptr<progress::LocationUpgradesModel> LocationUpgradesModel;
  std::shared_ptr<progress::QuestsModel> QuestsModel;
  std::shared_ptr<app::UnlocksDB> UnlocksDB;
  std::shared_ptr<world::InteractiveObjectsDB> InteractiveObjectsDB;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;

  // The quest log skipped the wait of that unlock.
  engine::Event<app::UnlockID> UnlockQuestSkipped;

  // Subscribes to the three unlock events, the three upgrade events and the quest log's skip, in that order.
  void OnInjected() override;
  void OnDispose() override;

  // True when a wait ended (the object is to be marked), false when it was completed.
  engine::Event<world::InteractiveObjectID, bool>& ChangeTrackingState() override { return changeTrackingState_; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnUnlockStarted(app::UnlockID id);
  void OnUnlockFinished(app::UnlockID id);
  void OnUnlockComplete(app::UnlockID id);
  void OnLocationUpgradeStarted(LocationUpgradeID id);
  void OnLocationUpgradeFinished(LocationUpgradeID id);
  void OnLocationUpgradeComplete(LocationUpgradeID id);
  void OnQuestTimeHardSkipped(std::string questId);

  // The definition when the unlock gets entries; null for an excluded or undefined one.
  const app::LocationUnlockDefinition* UnlockWithEntries(app::UnlockID id) const;
  const app::LocationUpgradeDefinition* UpgradeWithEntries(LocationUpgradeID id) const;
  // The level being built (the one after the current level); null when there is none.
  const app::LocationUpgradeLevelDefinition* LevelBeingBuilt(const app::LocationUpgradeDefinition& upgrade) const;
  void AddWaitingEntry(const std::string& id, const std::string& title, world::InteractiveObjectID object,
                       std::int32_t minutes);
  void ToTextEntry(const std::string& id, const std::string& title, const std::string& message,
                   world::InteractiveObjectID object);
  void RemoveEntry(const std::string& id, world::InteractiveObjectID object);
  world::InteractiveObjectID ObjectOf(app::UnlockID id) const;
  world::InteractiveObjectID ObjectOf(LocationUpgradeID id) const;

  const std::vector<app::UnlockID> _exceptionUnlocks;
  const std::vector<LocationUpgradeID> _exceptionUpgrades{LocationUpgradeID::UP_Attic_ChristmasTree};
  engine::Event<world::InteractiveObjectID, bool> changeTrackingState_;
  bool subscribed_ = false;
};

}  // namespace progress
