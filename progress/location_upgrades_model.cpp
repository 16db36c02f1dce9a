/*
 * Carries each location upgrade through its states: Ready, InProgress while its wait runs,
 * Finished, then Ready again or Complete. Starting pays and sets the end time, PendingCheck times
 * the wait, Finish ends it and posts the phone message, and CompleteLocationUpgrade raises the
 * level. The records live in the game state's own list, so each change here is a change of the
 * saved data. OnInjected must run before anything that reads the records, and Initialize after it
 * resumes a saved wait. The Force methods and the cheat change records directly, past payment and
 * waiting.
 */
#include "progress/location_upgrades_model.h"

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

std::string UpgradeName(LocationUpgradeID id) { return core::EnumToString(id); }

}  // namespace

// Keeps a pointer to the list in the game state, not a copy. The pointer must be set before
// AddMissingRecords, which reaches the list through Records and would throw otherwise.
void LocationUpgradesModel::OnInjected() {
  app::GameState* state = app::Injected(SaveController, "LocationUpgradesModel", "SaveController").GetGameState();
  if (!state) {
    engine::Log::Error("[LocationUpgradesModel] No game state: the records are not taken");
    return;
  }
  records_ = &state->LocationUpgrades;
  AddMissingRecords();
}

// Resumes a wait that was saved while running; one whose end has passed in the meantime finishes
// right here.
void LocationUpgradesModel::Initialize() {
  if (records_) PendingCheck();
}

app::GameState::List<LocationUpgradesState>& LocationUpgradesModel::Records() const {
  if (!records_) throw std::logic_error("[LocationUpgradesModel] Used before it was injected");
  return *records_;
}

// Existing records keep their level and state, and new ones go to the end, so the saved order
// holds. Calling it again adds no duplicates.
void LocationUpgradesModel::AddMissingRecords() {
  if (!UnlocksDb) return;
  auto& records = Records();
  for (const auto& definition : UnlocksDb->LocationUpgrades) {
    if (Record(definition.ID)) continue;
    auto record = std::make_shared<LocationUpgradesState>();
    record->ID = definition.ID;
    record->LocationUpgradeState = LocationUpgradeState::Ready;
    record->Level = 0;
    // The index of the last entry, not the number of entries: four entries give 3, an empty table
    // gives -1.
    record->MaxLevel = static_cast<std::int32_t>(definition.UpgradeLevels.size()) - 1;
    record->UnlockId = definition.LocationID;
    record->SceneUnlockId = definition.LocationSceneID;
    record->CompleteDateTime = core::DateTime::MinValue();
    records.push_back(std::move(record));
  }
}

std::shared_ptr<LocationUpgradesState> LocationUpgradesModel::Record(LocationUpgradeID id) const {
  for (const auto& record : Records())
    if (record && record->ID == id) return record;
  return nullptr;
}

// Decides which wait is timed when several run: the first in the saved order, not the one that
// ends soonest.
std::shared_ptr<LocationUpgradesState> LocationUpgradesModel::FirstInProgress() const {
  for (const auto& record : Records())
    if (record && record->LocationUpgradeState == LocationUpgradeState::InProgress) return record;
  return nullptr;
}

// The entry at index Level is the level already reached, so the next one is at Level + 1. With
// three entries, level 1 gives entry 2 and level 2 gives null. Null thus means an unknown upgrade,
// a negative level or no level left.
const app::LocationUpgradeLevelDefinition* LocationUpgradesModel::NextLevel(const LocationUpgradesState& record) const {
  const app::LocationUpgradeDefinition* definition = UnlocksDb ? UnlocksDb->GetLocationUpgradeData(record.ID) : nullptr;
  if (!definition || record.Level < 0) return nullptr;
  const std::size_t next = static_cast<std::size_t>(record.Level) + 1;
  return next < definition->UpgradeLevels.size() ? &definition->UpgradeLevels[next] : nullptr;
}

// The number of levels, level 0 included. The definition counts before the saved MaxLevel, which
// is written here only when a record is created; without a definition a MaxLevel of 3 gives 4.
std::int32_t LocationUpgradesModel::Entries(const LocationUpgradesState& record) const {
  if (const app::LocationUpgradeDefinition* definition = UnlocksDb ? UnlocksDb->GetLocationUpgradeData(record.ID) : nullptr)
    return static_cast<std::int32_t>(definition->UpgradeLevels.size());
  return record.MaxLevel + 1;
}

void LocationUpgradesModel::DEBUG_UpgradeAll() {
  // A copy of the list, so a handler of the event may add records without breaking the loop; the
  // records themselves are shared.
  const auto records = Records();
  for (const auto& record : records) {
    if (!record) continue;
    // Ends the loop rather than skipping one record: those saved after this one stay untouched
    // too.
    if (record->ID == LocationUpgradeID::UP_Attic_Attic) break;
    record->Level = Entries(*record) - 1;
    record->LocationUpgradeState = LocationUpgradeState::Complete;
    complete_.Raise(record->ID);
  }
}

void LocationUpgradesModel::ForceMaximizeLocationUpgrade(LocationUpgradeID id) {
  const auto record = Record(id);
  if (!record) return;
  // State and level are both set before the event, so handlers read the final values. A record
  // that was waiting is no longer found by FirstInProgress.
  record->LocationUpgradeState = LocationUpgradeState::Complete;
  record->Level = Entries(*record) - 1;
  complete_.Raise(id);
}

void LocationUpgradesModel::ForceIncreaseLocationUpgrade(LocationUpgradeID id) {
  const auto record = Record(id);
  // With three entries the level can rise from 0 to 2; a further call changes nothing and raises
  // no event.
  if (!record || record->LocationUpgradeState != LocationUpgradeState::Ready || record->Level >= Entries(*record) - 1)
    return;
  ++record->Level;
  complete_.Raise(id);
}

void LocationUpgradesModel::ForceDecreaseLocationUpgrade(LocationUpgradeID id) {
  const auto record = Record(id);
  if (!record || record->LocationUpgradeState != LocationUpgradeState::Ready || record->Level <= 0) return;
  --record->Level;
  complete_.Raise(id);
}

void LocationUpgradesModel::SkipLocationUpgradeWaiting(LocationUpgradeID locationUpgradeID) {
  SkipFinish(locationUpgradeID, true);
}

void LocationUpgradesModel::OnLocationUpgradeQuestHardSkipped(LocationUpgradeID locationUpgradeID) {
  SkipFinish(locationUpgradeID, false);
}

// Ends a wait early, for hard currency or free of charge. The level does not rise here: the record
// becomes Finished, as after a full wait, and CompleteLocationUpgrade does the rest.
void LocationUpgradesModel::SkipFinish(LocationUpgradeID id, bool pay) {
  const auto record = Record(id);
  if (!record) {
    engine::Log::Error("Can't find saved state for location upgrade with ID=" + UpgradeName(id));
    return;
  }
  // The record asked for, not the first one that waits.
  if (record->LocationUpgradeState != LocationUpgradeState::InProgress) return;
  // The price follows from the seconds still left. Too little hard currency returns before
  // anything changes, and the wait goes on.
  if (pay) {
    const std::int32_t price =
        app::ProjectSettingsDB::GetHardCountBySeconds(GetLocationUpgradeSecondsTillFinish(id));
    auto& currency = app::Injected(CurrencyModel, "LocationUpgradesModel", "CurrencyModel");
    if (currency.GetCurrentCurrency(app::CurrencyType::Hard) < price) return;
    // The wallet refuses to spend 0 (under a second left): the wait still finishes.
    if (price > 0) currency.SpendCurrency(price, app::CurrencyType::Hard);
  }
  Finish(record);
}

LocationUpgradeState LocationUpgradesModel::GetLocationUpgradeState(LocationUpgradeID id) {
  const auto record = Record(id);
  return record ? record->LocationUpgradeState : LocationUpgradeState::Ready;
}

std::int32_t LocationUpgradesModel::GetLocationUpgradeCurrentLevel(LocationUpgradeID id) {
  const auto record = Record(id);
  return record ? record->Level : 0;
}

std::vector<std::shared_ptr<LocationUpgradesState>> LocationUpgradesModel::GetLocationUpgradeStates() {
  std::vector<std::shared_ptr<LocationUpgradesState>> records;
  for (const auto& record : Records())
    if (record) records.push_back(record);
  return records;
}

std::int32_t LocationUpgradesModel::GetLocationUpgradeSecondsTillFinish(LocationUpgradeID id) {
  const auto record = Record(id);
  if (!record) return 0;
  return SecondsTill(
      record->CompleteDateTime,
      app::Injected(CurrentTimeProvider, "LocationUpgradesModel", "CurrentTimeProvider").CurrentTimeUtc());
}

// False also for an upgrade without a record or without a next level, not just for a lack of
// money.
bool LocationUpgradesModel::CheckIfHasEnoughCurrency(LocationUpgradeID id) {
  const auto record = Record(id);
  const app::LocationUpgradeLevelDefinition* next = record ? NextLevel(*record) : nullptr;
  if (!next) return false;
  return app::Injected(CurrencyModel, "LocationUpgradesModel", "CurrencyModel")
             .GetCurrentCurrency(app::CurrencyType::Soft) >= next->CurrencySoft;
}

bool LocationUpgradesModel::CheckIfHasEnoughCollectables(LocationUpgradeID id) {
  const auto record = Record(id);
  const app::LocationUpgradeLevelDefinition* next = record ? NextLevel(*record) : nullptr;
  if (!next) return false;
  return UnlockRequirements::AreHeld(app::Injected(PlayerItemsModel, "LocationUpgradesModel", "PlayerItemsModel"),
                                     CollectableGroupsDB.get(), next->Requirements);
}

// Both checks come before the first payment, so a refused start takes neither money nor items.
void LocationUpgradesModel::StartLocationUpgrade(LocationUpgradeID id) {
  const auto record = Record(id);
  if (!record) {
    engine::Log::Error("Can't find saved state for location upgrade with ID=" + UpgradeName(id));
    return;
  }
  const app::LocationUpgradeLevelDefinition* next = NextLevel(*record);
  if (!next) {
    engine::Log::Error("Location upgrade " + UpgradeName(id) + " has no next level");
    return;
  }
  if (!CheckIfHasEnoughCurrency(id) || !CheckIfHasEnoughCollectables(id)) return;
  const std::int32_t price = next->CurrencySoft;
  if (price > 0)
    app::Injected(CurrencyModel, "LocationUpgradesModel", "CurrencyModel").SpendCurrency(price, app::CurrencyType::Soft);
  UnlockRequirements::Take(*PlayerItemsModel, CollectableGroupsDB.get(), next->Requirements);
  // State and end time must be set before PendingCheck, which looks for an InProgress record and
  // reads its CompleteDateTime.
  record->LocationUpgradeState = LocationUpgradeState::InProgress;
  record->CompleteDateTime =
      app::Injected(CurrentTimeProvider, "LocationUpgradesModel", "CurrentTimeProvider").CurrentTimeUtc().AddMinutes(
          next->TimeInMins);
  // A level that takes 0 minutes can finish inside this call; listeners then hear of the finish
  // before the start.
  PendingCheck();
  CurrencySoftSpent.Raise(price);
  started_.Raise(id);
}

void LocationUpgradesModel::CompleteLocationUpgrade(LocationUpgradeID id) {
  const auto record = Record(id);
  if (!record) {
    engine::Log::Error("Can't find saved state for location upgrade with ID=" + UpgradeName(id));
    return;
  }
  // With three entries, going from level 0 to 1 leaves the record Ready (2 < 3), and going from 1
  // to 2 makes it Complete (3 < 3 fails).
  ++record->Level;
  record->LocationUpgradeState =
      record->Level + 1 < Entries(*record) ? LocationUpgradeState::Ready : LocationUpgradeState::Complete;
  // The same id that Finish stores the message under; the two must stay equal, or the message
  // remains on the phone.
  if (MessagesModel) MessagesModel->RemoveMessage(UpgradeName(id) + "finished");
  complete_.Raise(id);
  if (world::VideoCamera* camera = VideoCamera.Get())
    camera->PlayVideoByName(kUnlockAreaVideo, false);
  else
    engine::Log::Error("[LocationUpgradesModel] No video camera: the unlock video is not played");
}

// Finishes the first waiting record when its time is up, else sets a timer for the rest. Finish
// calls back into this method, so several expired waits end one after another; this stops because
// each finished record has left InProgress.
void LocationUpgradesModel::PendingCheck() {
  const auto record = FirstInProgress();
  if (!record) return;
  const double remaining =
      (record->CompleteDateTime -
       app::Injected(CurrentTimeProvider, "LocationUpgradesModel", "CurrentTimeProvider").CurrentTimeUtc())
          .TotalSeconds();
  if (remaining <= 0) {
    Finish(record);
    return;
  }
  // When the timer rejects the delay, the record stays InProgress and is examined again at the
  // next PendingCheck.
  try {
    app::Injected(RuntimeTimer, "LocationUpgradesModel", "RuntimeTimer")
        .Invoke(app::TimerCallback(engine::MakeDelegate(this, &LocationUpgradesModel::OnWaitingTimeOver)),
                static_cast<float>(remaining));
  } catch (const core::ArgumentError& error) {
    engine::Log::Error("[LocationUpgradesModel] Can't time the upgrade " + UpgradeName(record->ID) + ": " +
                       error.what());
  }
}

// The timer carries no id, so the record is looked up again; when a skip has already ended the
// last wait, nothing happens.
void LocationUpgradesModel::OnWaitingTimeOver() {
  if (const auto record = FirstInProgress()) Finish(record);
}

void LocationUpgradesModel::Finish(const std::shared_ptr<LocationUpgradesState>& record) {
  const LocationUpgradeID id = record->ID;
  // Set before the event and before PendingCheck below, which would otherwise find this record
  // again.
  record->LocationUpgradeState = LocationUpgradeState::Finished;
  finished_.Raise(id);
  // The level being built; a record at its last entry reads that entry instead.
  const app::LocationUpgradeDefinition* definition = UnlocksDb ? UnlocksDb->GetLocationUpgradeData(id) : nullptr;
  const app::LocationUpgradeLevelDefinition* level = nullptr;
  // Level is still the old one here: at level 0 of three entries the message comes from entry 1,
  // at level 2 from entry 2.
  if (definition && record->Level >= 0) {
    const auto& levels = definition->UpgradeLevels;
    const std::size_t current = static_cast<std::size_t>(record->Level);
    if (current + 1 < levels.size())
      level = &levels[current + 1];
    else if (current < levels.size())
      level = &levels[current];
  }
  // A level without a quest message posts nothing, and then MessagesModel is not needed.
  if (level && !level->QuestMessage.empty())
    app::Injected(MessagesModel, "LocationUpgradesModel", "MessagesModel")
        .AddMessage(std::make_shared<Message>(UpgradeName(id) + "finished", "", RecencyStatus::New, level->QuestMessage));
  // Moves on to the next record that waits, since one record is timed per check.
  PendingCheck();
}

void LocationUpgradesModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("UnlocksDb", UnlocksDb);
  d("RuntimeTimer", RuntimeTimer);
  d("PlayerItemsModel", PlayerItemsModel);
  d("CurrencyModel", CurrencyModel);
  d("VideoCamera", VideoCamera);
  d("MessagesModel", MessagesModel);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("CollectableGroupsDB", CollectableGroupsDB);
  d("UnlockQuestsMediator", UnlockQuestsMediator);
  Injectable::DeclareDependencies(d);
}

}  // namespace progress
