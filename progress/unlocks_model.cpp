/*
 * Runs the timed unlocks on records that live in the saved game state. OnInjected must come first,
 * since it fetches the record list and adds records for new definitions; Initialize then resumes a
 * wait left by an earlier run. StartUnlock checks and takes the price, sets the end time and
 * leaves the waiting to PendingCheck, which either finishes the record or sets a timer. Timer,
 * paid skip and quest-log skip all meet in Finish, and CompleteUnlock closes the record
 * afterwards. Listeners such as the quest mediator follow through the events.
 */
#include "progress/unlocks_model.h"

#include <stdexcept>
#include <string>

#include "app/definitions/project_settings_db.h"
#include "app/time/injected.h"
#include "core/enum_info.h"
#include "core/errors.h"
#include "engine/delegate.h"
#include "engine/log.h"
#include "progress/unlock_requirements.h"

namespace progress {
namespace {

// This name is also the stem of the message id: Finish adds the message under the name plus
// "finished", and CompleteUnlock removes it by the same string.
std::string UnlockName(app::UnlockID id) { return core::EnumToString(id); }

}  // namespace

void UnlocksModel::OnInjected() {
  app::GameState* state = app::Injected(SaveController, "UnlocksModel", "SaveController").GetGameState();
  if (!state) {
    engine::Log::Error("[UnlocksModel] No game state: the records are not taken");
    return;
  }
  // Points into the game state, which owns the list, so changes to the records are changes to the
  // saved state itself.
  records_ = &state->Unlocks;
  AddMissingRecords();
  if (UnlockQuestsMediator && !subscribed_) {
    UnlockQuestsMediator->UnlockQuestSkipped += engine::MakeDelegate(this, &UnlocksModel::OnUnlockQuestHardSkipped);
    subscribed_ = true;
  }
}

// A wait that ran out while the game was closed is finished here at once, and its UnlockFinished
// reaches only handlers that have subscribed by then.
void UnlocksModel::Initialize() {
  if (records_) PendingCheck();
}

void UnlocksModel::OnDispose() {
  if (UnlockQuestsMediator && subscribed_)
    UnlockQuestsMediator->UnlockQuestSkipped -= engine::MakeDelegate(this, &UnlocksModel::OnUnlockQuestHardSkipped);
  subscribed_ = false;
}

app::GameState::List<UnlocksState>& UnlocksModel::Records() const {
  if (!records_) throw std::logic_error("[UnlocksModel] Used before it was injected");
  return *records_;
}

// Existing records are left alone, so saved progress wins over InitialUnlocked. An id defined
// twice still gets one record, because the search also sees those just added. The minimum date
// marks a record that was never started.
void UnlocksModel::AddMissingRecords() {
  if (!UnlocksDb) return;
  auto& records = Records();
  for (const auto& definition : UnlocksDb->LocationUnlocks) {
    if (Record(definition.ID)) continue;
    auto record = std::make_shared<UnlocksState>();
    record->ID = definition.ID;
    record->UnlockState = definition.InitialUnlocked ? UnlockState::Complete : UnlockState::Available;
    record->CompleteDateTime = core::DateTime::MinValue();
    records.push_back(std::move(record));
  }
}

// Null entries in the list are skipped. The returned pointer shares ownership, so the record stays
// alive even if an event handler changes the list meanwhile.
std::shared_ptr<UnlocksState> UnlocksModel::Record(app::UnlockID id) const {
  for (const auto& record : Records())
    if (record && record->ID == id) return record;
  return nullptr;
}

std::shared_ptr<UnlocksState> UnlocksModel::FirstInProgress() const {
  for (const auto& record : Records())
    if (record && record->UnlockState == UnlockState::InProgress) return record;
  return nullptr;
}

// A finished record counts as well: until it is completed, no other unlock can be started.
bool UnlocksModel::AnyWaiting() const {
  for (const auto& record : Records())
    if (record && (record->UnlockState == UnlockState::InProgress || record->UnlockState == UnlockState::Finished))
      return true;
  return false;
}

void UnlocksModel::DEBUG_UnlockAll() {
  // A copy: a handler may add records.
  const auto records = Records();
  // The copied list shares the record objects, so setting the state here changes the saved records
  // too.
  for (const auto& record : records) {
    if (!record) continue;
    record->UnlockState = UnlockState::Complete;
    unlockComplete_.Raise(record->ID);
  }
}

// Sets the state and raises the event only. Unlike CompleteUnlock it neither removes the message
// nor plays the video.
void UnlocksModel::ForceCompleteUnlock(app::UnlockID id) {
  const auto record = Record(id);
  if (!record) return;
  record->UnlockState = UnlockState::Complete;
  unlockComplete_.Raise(id);
}

void UnlocksModel::SkipUnlockWaiting(app::UnlockID unlockID) {
  const auto record = Record(unlockID);
  if (!record) {
    engine::Log::Error("Can't find saved state for unlock with ID=" + UnlockName(unlockID));
    return;
  }
  // Only a waiting record is finished: a skip asked for another never finishes the one that waits.
  if (record->UnlockState != UnlockState::InProgress) return;
  // The price follows from the whole seconds left at this moment. If the hard currency does not
  // cover it, the wait goes on unchanged.
  const std::int32_t price = app::ProjectSettingsDB::GetHardCountBySeconds(GetUnlockSecondsTillFinish(unlockID));
  auto& currency = app::Injected(CurrencyModel, "UnlocksModel", "CurrencyModel");
  if (!currency.CheckIfHasEnoughCurrency(price, app::CurrencyType::Hard)) return;
  // The wallet refuses to spend 0 (under a second left): the wait still finishes.
  if (price > 0) currency.SpendCurrency(price, app::CurrencyType::Hard);
  Finish(record);
}

// Reached through the mediator after the quest log has taken the payment, so nothing is charged
// here. A skip that comes after the wait has ended changes nothing.
void UnlocksModel::OnUnlockQuestHardSkipped(app::UnlockID unlockID) {
  const auto record = Record(unlockID);
  if (!record) {
    engine::Log::Error("Can't find saved state for unlock with ID=" + UnlockName(unlockID));
    return;
  }
  if (record->UnlockState == UnlockState::InProgress) Finish(record);
}

// An unlock without a record reads as complete, which is the answer for one that the definitions
// and the save do not list.
UnlockState UnlocksModel::GetUnlockState(app::UnlockID id) {
  const auto record = Record(id);
  return record ? record->UnlockState : UnlockState::Complete;
}

const app::GameState::List<UnlocksState>& UnlocksModel::GetUnlockStates() const { return Records(); }

// Gathers the completed unlocks as combined flags. Values without a record are included, because
// the lookup reports them as complete.
app::UnlockID UnlocksModel::GetUnlockState() {
  app::UnlockID completed{};
  for (const app::UnlockID id : core::EnumValues<app::UnlockID>())
    if (GetUnlockState(id) == UnlockState::Complete) completed |= id;
  return completed;
}

// Gives 0 without a record and a negative number once the end has passed. A record that never
// started carries the minimum date and yields the lowest 32-bit value.
std::int32_t UnlocksModel::GetUnlockSecondsTillFinish(app::UnlockID id) {
  const auto record = Record(id);
  if (!record) return 0;
  return SecondsTill(record->CompleteDateTime,
                     app::Injected(CurrentTimeProvider, "UnlocksModel", "CurrentTimeProvider").CurrentTimeUtc());
}

// False does not always mean too little currency: it is also the answer while any unlock is in
// progress or finished but not completed. CheckIfHasEnoughCollectables follows the same rule.
bool UnlocksModel::CheckIfHasEnoughCurrency(app::UnlockID unlockID) {
  if (AnyWaiting() || !UnlocksDb) return false;
  const app::LocationUnlockDefinition* definition = UnlocksDb->GetLocationUnlockData(unlockID);
  if (!definition) return false;
  return app::Injected(CurrencyModel, "UnlocksModel", "CurrencyModel")
      .CheckIfHasEnoughCurrency(definition->CurrencySoft, app::CurrencyType::Soft);
}

bool UnlocksModel::CheckIfHasEnoughCollectables(app::UnlockID unlockID) {
  if (AnyWaiting() || !UnlocksDb) return false;
  const app::LocationUnlockDefinition* definition = UnlocksDb->GetLocationUnlockData(unlockID);
  if (!definition) return false;
  return UnlockRequirements::AreHeld(app::Injected(PlayerItemsModel, "UnlocksModel", "PlayerItemsModel"),
                                     CollectableGroupsDB.get(), definition->Requirements);
}

// Both checks pass before anything is taken, so a shortage of cards never costs soft currency.
// They also refuse a second start while one unlock is waiting.
void UnlocksModel::StartUnlock(app::UnlockID id) {
  if (!CheckIfHasEnoughCurrency(id) || !CheckIfHasEnoughCollectables(id)) return;
  const auto record = Record(id);
  // The checks found the definition; a designed unlock always has its record from start-up on.
  const app::LocationUnlockDefinition* definition = UnlocksDb->GetLocationUnlockData(id);
  if (!record || !definition) return;
  if (definition->CurrencySoft > 0)
    app::Injected(CurrencyModel, "UnlocksModel", "CurrencyModel")
        .SpendCurrency(definition->CurrencySoft, app::CurrencyType::Soft);
  UnlockRequirements::Take(*PlayerItemsModel, CollectableGroupsDB.get(), definition->Requirements);
  record->UnlockState = UnlockState::InProgress;
  record->CompleteDateTime =
      app::Injected(CurrentTimeProvider, "UnlocksModel", "CurrentTimeProvider").CurrentTimeUtc().AddMinutes(
          definition->TimeInMins);
  // Must follow the new state and end time, since PendingCheck searches for a record in progress.
  // With a time of 0 minutes it finishes the record right here, before UnlockStarted is raised, so
  // handlers of that event have to check the state.
  PendingCheck();
  CurrencySoftSpent.Raise(definition->CurrencySoft);
  UnlockStarted.Raise(id);
}

void UnlocksModel::CompleteUnlock(app::UnlockID id) {
  const auto record = Record(id);
  if (!record) {
    engine::Log::Error("Can't find saved state for unlock with ID=" + UnlockName(id));
    return;
  }
  record->UnlockState = UnlockState::Complete;
  if (MessagesModel) MessagesModel->RemoveMessage(UnlockName(id) + "finished");
  unlockComplete_.Raise(id);
  // The video comes last, when the record is complete and listeners have been told, so a missing
  // camera costs only the video.
  if (world::VideoCamera* camera = VideoCamera.Get())
    camera->PlayVideoByName(kUnlockAreaVideo, false);
  else
    engine::Log::Error("[UnlocksModel] No video camera: the unlock video is not played");
}

void UnlocksModel::PendingCheck() {
  const auto record = FirstInProgress();
  if (!record) return;
  // Keeps the fraction of a second: with 0.4 seconds left a timer is still set, although
  // GetUnlockSecondsTillFinish already gives 0.
  const double remaining =
      (record->CompleteDateTime -
       app::Injected(CurrentTimeProvider, "UnlocksModel", "CurrentTimeProvider").CurrentTimeUtc())
          .TotalSeconds();
  if (remaining <= 0) {
    Finish(record);
    return;
  }
  try {
    app::Injected(RuntimeTimer, "UnlocksModel", "RuntimeTimer")
        .Invoke(app::TimerCallback(engine::MakeDelegate(this, &UnlocksModel::OnWaitingTimeOver)),
                static_cast<float>(remaining));
  } catch (const core::ArgumentError& error) {
    // A stored end beyond the clock's range: the wait is left to the next start-up.
    engine::Log::Error(std::string("[UnlocksModel] Can't time the unlock ") + UnlockName(record->ID) + ": " +
                       error.what());
  }
}

void UnlocksModel::OnWaitingTimeOver() {
  if (const auto record = FirstInProgress()) Finish(record);
}

void UnlocksModel::Finish(const std::shared_ptr<UnlocksState>& record) {
  const app::UnlockID id = record->ID;
  // Raised before the state changes, so a handler that asks for the state still sees InProgress.
  UnlockFinished.Raise(id);
  record->UnlockState = UnlockState::Finished;
  const app::LocationUnlockDefinition* definition = UnlocksDb ? UnlocksDb->GetLocationUnlockData(id) : nullptr;
  // A definition without a quest message adds no message, but the record finishes all the same.
  if (definition && !definition->QuestMessage.empty())
    app::Injected(MessagesModel, "UnlocksModel", "MessagesModel")
        .AddMessage(std::make_shared<Message>(UnlockName(id) + "finished", "", RecencyStatus::New,
                                              definition->QuestMessage));
  // Looks for another record in progress, which a save may hold. This one must already be marked
  // Finished, or PendingCheck would find it again and the two methods would call each other
  // without end.
  PendingCheck();
}

void UnlocksModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("UnlocksDb", UnlocksDb);
  d("RuntimeTimer", RuntimeTimer);
  d("PlayerItemsModel", PlayerItemsModel);
  d("CurrencyModel", CurrencyModel);
  d("MessagesModel", MessagesModel);
  d("VideoCamera", VideoCamera);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("CollectableGroupsDB", CollectableGroupsDB);
  d("UnlockQuestsMediator", UnlockQuestsMediator);
  Injectable::DeclareDependencies(d);
}

}  // namespace progress
