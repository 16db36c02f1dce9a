#pragma once

#include <cstdint>
#include <memory>

#include "app/definitions/unlocks_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "app/time/runtime_timer.h"
#include "core/di/injectable.h"
#include "engine/object.h"
#include "progress/i_messages_model.h"
#include "progress/i_unlocks_model.h"
#include "progress/unlock_quests_mediator.h"
#include "world/video_camera.h"

namespace progress {

// The timed unlocking of closed areas, worked in place on the game state's unlock records (saved with the game
// state by others). A start pays the soft price and the cards, then the area waits its minutes of UTC time,
// also while the game is closed; the end of the wait adds the phone message, and the completion plays the
// unlock video and opens the area. At most one unlock waits or waits for completion at a time. One timer,
// keyed by this model's finish, watches the first waiting record.
class UnlocksModel final : public core::di::Injectable, public core::di::IDependent, public core::di::IInitializable,
                           public IUnlocksModel {
 public:
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::UnlocksDB> UnlocksDb;
  std::shared_ptr<app::IRuntimeTimer> RuntimeTimer;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<IMessagesModel> MessagesModel;
  engine::Ref<world::VideoCamera> VideoCamera;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<progress::UnlockQuestsMediator> UnlockQuestsMediator;

  // After the start was paid and the record waits (or, for a wait of 0 minutes, has already finished).
  engine::Event<app::UnlockID> UnlockStarted;
  // When the wait ends, just before the record turns Finished.
  engine::Event<app::UnlockID> UnlockFinished;
  // With the soft price of every start, 0 included.
  engine::Event<std::int32_t> CurrencySoftSpent;

  // Takes the record list, adds a record for every designed unlock that has none and follows the quest log's
  // skips.
  void OnInjected() override;
  // Finishes a wait that ended while the game was closed, or times the one still running. It runs after the
  // whole build-up pass, so the quest-log bridge and the tappable objects already listen.
  void Initialize() override;
  void OnDispose() override;

  void DEBUG_UnlockAll() override;
  // Complete from any state, without payment, message removal or video.
  void ForceCompleteUnlock(app::UnlockID id);
  // The window's skip after the player confirmed: pays the hard price of the time left and finishes the wait.
  void SkipUnlockWaiting(app::UnlockID unlockID);
  // Complete for an unlock without a record.
  UnlockState GetUnlockState(app::UnlockID id) override;
  // The live record list.
  const app::GameState::List<UnlocksState>& GetUnlockStates() const;
  // Every named unlock whose record is Complete (or that has none), OR-ed together.
  app::UnlockID GetUnlockState() override;
  // Negative once the moment passed; clamped to 32 bits; 0 without a record.
  std::int32_t GetUnlockSecondsTillFinish(app::UnlockID id);
  void StartUnlock(app::UnlockID id);
  void CompleteUnlock(app::UnlockID id);
  // Both false while any unlock waits or waits for completion.
  bool CheckIfHasEnoughCurrency(app::UnlockID unlockID);
  bool CheckIfHasEnoughCollectables(app::UnlockID unlockID);

  engine::Event<app::UnlockID>& UnlockComplete() override { return unlockComplete_; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::shared_ptr<UnlocksState> Record(app::UnlockID id) const;
  std::shared_ptr<UnlocksState> FirstInProgress() const;
  bool AnyWaiting() const;
  void AddMissingRecords();
  void OnUnlockQuestHardSkipped(app::UnlockID unlockID);
  void PendingCheck();
  // The timer's end: the first waiting record, if any (a timer left from before a skip meets none).
  void OnWaitingTimeOver();
  void Finish(const std::shared_ptr<UnlocksState>& record);
  app::GameState::List<UnlocksState>& Records() const;

  engine::Event<app::UnlockID> unlockComplete_;
  app::GameState::List<UnlocksState>* records_ = nullptr;
  bool subscribed_ = false;
};

}  // namespace progress
