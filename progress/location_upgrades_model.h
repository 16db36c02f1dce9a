#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/definitions/unlocks_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "app/time/runtime_timer.h"
#include "core/di/injectable.h"
#include "engine/object.h"
#include "progress/i_location_upgrades_model.h"
#include "progress/i_messages_model.h"
#include "progress/unlock_quests_mediator.h"
#include "world/video_camera.h"

namespace progress {

// The level-by-level upgrades of places, worked in place on the game state's upgrade records. Building level
// L+1 from level L uses UpgradeLevels[L+1]: its price, cards, minutes and texts, through the same timed
// machine as an unlock. A level change of any kind raises LocationUpgradeComplete. One timer, keyed by this
// model's finish, watches the first waiting record; after every finish it looks again.
class LocationUpgradesModel final : public core::di::Injectable, public core::di::IDependent,
                                    public core::di::IInitializable, public ILocationUpgradesModel {
 public:
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::UnlocksDB> UnlocksDb;
  std::shared_ptr<app::IRuntimeTimer> RuntimeTimer;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  engine::Ref<world::VideoCamera> VideoCamera;
  std::shared_ptr<IMessagesModel> MessagesModel;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  // Not called: building either model builds the quest-log bridge in the same pass, so it listens before a
  // start-up finish.
  std::shared_ptr<progress::UnlockQuestsMediator> UnlockQuestsMediator;

  // With the soft price of every level start, 0 included.
  engine::Event<std::int32_t> CurrencySoftSpent;

  // Takes the record list and adds a Ready record at level 0 for every designed upgrade that has none.
  void OnInjected() override;
  // Finishes a wait that ended while the game was closed, or times the one still running (after the whole
  // build-up pass, as for unlocks).
  void Initialize() override;

  void DEBUG_UpgradeAll() override;
  void ForceMaximizeLocationUpgrade(LocationUpgradeID id) override;
  void ForceIncreaseLocationUpgrade(LocationUpgradeID id) override;
  void ForceDecreaseLocationUpgrade(LocationUpgradeID id) override;
  // The window's skip after the player confirmed: pays the hard price of the time left and finishes the wait.
  void SkipLocationUpgradeWaiting(LocationUpgradeID locationUpgradeID);
  // Ready for an upgrade without a record.
  LocationUpgradeState GetLocationUpgradeState(LocationUpgradeID id) override;
  // 0 for an upgrade without a record.
  std::int32_t GetLocationUpgradeCurrentLevel(LocationUpgradeID id) override;
  std::vector<std::shared_ptr<LocationUpgradesState>> GetLocationUpgradeStates() override;
  // Negative once the moment passed; clamped to 32 bits; 0 without a record.
  std::int32_t GetLocationUpgradeSecondsTillFinish(LocationUpgradeID id);
  // Refused, with an error, when the upgrade has no next level.
  void StartLocationUpgrade(LocationUpgradeID id);
  void CompleteLocationUpgrade(LocationUpgradeID id);
  // This upgrade's next level only; other upgrades and unlocks are not looked at. False without a next level.
  bool CheckIfHasEnoughCurrency(LocationUpgradeID id);
  bool CheckIfHasEnoughCollectables(LocationUpgradeID id);
  // The quest log skipped the wait (and took the hard currency).
  void OnLocationUpgradeQuestHardSkipped(LocationUpgradeID locationUpgradeID);

  // After a level was paid for and its wait began (or ended at once).
  engine::Event<LocationUpgradeID>& LocationUpgradeStarted() override { return started_; }
  // After the record turned Finished.
  engine::Event<LocationUpgradeID>& LocationUpgradeFinished() override { return finished_; }
  engine::Event<LocationUpgradeID>& LocationUpgradeComplete() override { return complete_; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::shared_ptr<LocationUpgradesState> Record(LocationUpgradeID id) const;
  std::shared_ptr<LocationUpgradesState> FirstInProgress() const;
  // The level entry UpgradeLevels[Level+1]; null when the level has no next entry (or lies outside them).
  const app::LocationUpgradeLevelDefinition* NextLevel(const LocationUpgradesState& record) const;
  // The number of level entries: the design's, or the record's own when the design lost the upgrade.
  std::int32_t Entries(const LocationUpgradesState& record) const;
  void AddMissingRecords();
  void PendingCheck();
  void OnWaitingTimeOver();
  void Finish(const std::shared_ptr<LocationUpgradesState>& record);
  void SkipFinish(LocationUpgradeID id, bool pay);
  app::GameState::List<LocationUpgradesState>& Records() const;

  engine::Event<LocationUpgradeID> started_;
  engine::Event<LocationUpgradeID> finished_;
  engine::Event<LocationUpgradeID> complete_;
  app::GameState::List<LocationUpgradesState>* records_ = nullptr;
};

}  // namespace progress
