/*
 * Turns events of the unlock and upgrade models into quest-log entries and into world marks raised
 * through ChangeTrackingState. Each started, finished or completed event is checked against the
 * definitions, then handed to one of three helpers that add the waiting entry, swap it for the
 * text entry or remove it. Control also runs the other way: when the quest log reports a skipped
 * wait, the entry's id is parsed back into an upgrade, an unlock or an object, and the matching
 * model is told. The enumeration name used as the id joins the two directions, so both must spell
 * it alike.
 */
#include "progress/unlock_quests_mediator.h"

#include <algorithm>

#include "core/enum_info.h"
#include "engine/delegate.h"
#include "engine/log.h"
#include "progress/location_upgrades_model.h"
#include "progress/quests_model.h"
#include "progress/unlocks_model.h"

namespace progress {
namespace {

// The upgrade enumeration and the interactive-object enumeration spell the fountain differently.
constexpr std::string_view kFountainUpgradeName = "UP_City_SquareFontain";
constexpr std::string_view kFountainObjectName = "UP_City_SquareFountain";

}  // namespace

// The flag keeps a second injection from subscribing again, which would run every handler twice
// per event. Each model is optional: a null one is passed over and the others are still connected.
void UnlockQuestsMediator::OnInjected() {
  if (subscribed_) return;
  subscribed_ = true;
  if (UnlocksModel) {
    UnlocksModel->UnlockStarted += engine::MakeDelegate(this, &UnlockQuestsMediator::OnUnlockStarted);
    UnlocksModel->UnlockFinished += engine::MakeDelegate(this, &UnlockQuestsMediator::OnUnlockFinished);
    UnlocksModel->UnlockComplete() += engine::MakeDelegate(this, &UnlockQuestsMediator::OnUnlockComplete);
  }
  if (LocationUpgradesModel) {
    LocationUpgradesModel->LocationUpgradeStarted() +=
        engine::MakeDelegate(this, &UnlockQuestsMediator::OnLocationUpgradeStarted);
    LocationUpgradesModel->LocationUpgradeFinished() +=
        engine::MakeDelegate(this, &UnlockQuestsMediator::OnLocationUpgradeFinished);
    LocationUpgradesModel->LocationUpgradeComplete() +=
        engine::MakeDelegate(this, &UnlockQuestsMediator::OnLocationUpgradeComplete);
  }
  if (QuestsModel)
    QuestsModel->QuestTimeHardSkipped += engine::MakeDelegate(this, &UnlockQuestsMediator::OnQuestTimeHardSkipped);
}

// Mirrors OnInjected: every delegate added there is removed here. The delegates are bound to this
// object, so a model that outlives the mediator must not keep them. Clearing the flag lets a later
// injection subscribe afresh.
void UnlockQuestsMediator::OnDispose() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (UnlocksModel) {
    UnlocksModel->UnlockStarted -= engine::MakeDelegate(this, &UnlockQuestsMediator::OnUnlockStarted);
    UnlocksModel->UnlockFinished -= engine::MakeDelegate(this, &UnlockQuestsMediator::OnUnlockFinished);
    UnlocksModel->UnlockComplete() -= engine::MakeDelegate(this, &UnlockQuestsMediator::OnUnlockComplete);
  }
  if (LocationUpgradesModel) {
    LocationUpgradesModel->LocationUpgradeStarted() -=
        engine::MakeDelegate(this, &UnlockQuestsMediator::OnLocationUpgradeStarted);
    LocationUpgradesModel->LocationUpgradeFinished() -=
        engine::MakeDelegate(this, &UnlockQuestsMediator::OnLocationUpgradeFinished);
    LocationUpgradesModel->LocationUpgradeComplete() -=
        engine::MakeDelegate(this, &UnlockQuestsMediator::OnLocationUpgradeComplete);
  }
  if (QuestsModel)
    QuestsModel->QuestTimeHardSkipped -= engine::MakeDelegate(this, &UnlockQuestsMediator::OnQuestTimeHardSkipped);
}

// Decides for all three unlock handlers whether the unlock has entries, so an excluded one is
// ignored from start to completion. The exclusion list is empty by default, which leaves a missing
// definition or a missing database as the reasons for null.
const app::LocationUnlockDefinition* UnlockQuestsMediator::UnlockWithEntries(app::UnlockID id) const {
  if (std::find(_exceptionUnlocks.begin(), _exceptionUnlocks.end(), id) != _exceptionUnlocks.end()) return nullptr;
  return UnlocksDB ? UnlocksDB->GetLocationUnlockData(id) : nullptr;
}

// The same gate for upgrades. Here the list does hold a value: UP_Attic_ChristmasTree gets neither
// entries nor world marks from the upgrade events.
const app::LocationUpgradeDefinition* UnlockQuestsMediator::UpgradeWithEntries(LocationUpgradeID id) const {
  if (std::find(_exceptionUpgrades.begin(), _exceptionUpgrades.end(), id) != _exceptionUpgrades.end()) return nullptr;
  return UnlocksDB ? UnlocksDB->GetLocationUpgradeData(id) : nullptr;
}

// UpgradeLevels is indexed by level, so the one under construction sits at the current level plus
// one. With 3 levels defined, current level 1 gives index 2, while current level 2 gives index 3,
// which is out of range, and so null. The started and finished handlers both call this, and get
// the same level only while the current level stays unchanged between the two events.
const app::LocationUpgradeLevelDefinition* UnlockQuestsMediator::LevelBeingBuilt(
    const app::LocationUpgradeDefinition& upgrade) const {
  const std::int32_t level = LocationUpgradesModel ? LocationUpgradesModel->GetLocationUpgradeCurrentLevel(upgrade.ID) : 0;
  if (level < 0) return nullptr;
  const std::size_t next = static_cast<std::size_t>(level) + 1;
  return next < upgrade.UpgradeLevels.size() ? &upgrade.UpgradeLevels[next] : nullptr;
}

// Without the object database both overloads fall back to NPC_Tirelle, the same default the skip
// handler starts from.
world::InteractiveObjectID UnlockQuestsMediator::ObjectOf(app::UnlockID id) const {
  return InteractiveObjectsDB ? InteractiveObjectsDB->GetInteractiveObjectID(id) : world::InteractiveObjectID::NPC_Tirelle;
}

world::InteractiveObjectID UnlockQuestsMediator::ObjectOf(LocationUpgradeID id) const {
  return InteractiveObjectsDB ? InteractiveObjectsDB->GetInteractiveObjectID(id) : world::InteractiveObjectID::NPC_Tirelle;
}

// The entry has no message yet, since ToTextEntry supplies it when the wait ends. The definitions
// count in minutes and the cooldown in seconds, so 5 becomes 300.
void UnlockQuestsMediator::AddWaitingEntry(const std::string& id, const std::string& title,
                                           world::InteractiveObjectID object, std::int32_t minutes) {
  if (!QuestsModel) return;
  auto cooldown = std::make_shared<CooldownParam>();
  cooldown->TimeQuestStart = CurrentTimeProvider ? CurrentTimeProvider->CurrentTimeUtc() : core::DateTime();
  cooldown->SecondsToUnlock = minutes * 60;
  QuestsModel->AddNewCooldownQuest(id, title, "", object, std::move(cooldown), true);
}

// The waiting entry and the text entry share one id, so the old one is removed before the new one
// is added. The world mark is raised even when there is no quest log.
void UnlockQuestsMediator::ToTextEntry(const std::string& id, const std::string& title, const std::string& message,
                                       world::InteractiveObjectID object) {
  if (QuestsModel) {
    QuestsModel->RemoveQuest(id);
    QuestsModel->AddNewTextQuest(id, title, message, object, true);
  }
  changeTrackingState_.Raise(object, true);
}

void UnlockQuestsMediator::RemoveEntry(const std::string& id, world::InteractiveObjectID object) {
  if (QuestsModel) QuestsModel->RemoveQuest(id);
  changeTrackingState_.Raise(object, false);
}

// For a wait of 0 minutes UnlocksModel raises UnlockFinished before UnlockStarted, and the state
// is already Finished when this runs. Without the state check a waiting entry would be added after
// the text entry.
void UnlockQuestsMediator::OnUnlockStarted(app::UnlockID id) {
  const app::LocationUnlockDefinition* unlock = UnlockWithEntries(id);
  if (!unlock) return;
  // A wait of 0 minutes has finished inside its start: its text entry stays.
  if (UnlocksModel && UnlocksModel->GetUnlockState(id) != UnlockState::InProgress) return;
  AddWaitingEntry(core::EnumToString(id), unlock->QuestTitle, ObjectOf(id), unlock->TimeInMins);
}

// UnlocksModel raises this event while the record still reads InProgress, so the handler goes by
// the event and does not ask for the state.
void UnlockQuestsMediator::OnUnlockFinished(app::UnlockID id) {
  const app::LocationUnlockDefinition* unlock = UnlockWithEntries(id);
  if (!unlock) return;
  ToTextEntry(core::EnumToString(id), unlock->QuestTitle, unlock->QuestMessage, ObjectOf(id));
}

// Forced and debug completion arrive here too, possibly for an unlock that never had an entry.
// Listeners can therefore get false for an object that was never marked.
void UnlockQuestsMediator::OnUnlockComplete(app::UnlockID id) {
  if (!UnlockWithEntries(id)) return;
  RemoveEntry(core::EnumToString(id), ObjectOf(id));
}

// Titles, messages and times come from the level being built, not from the upgrade itself. An
// upgrade with no further level adds nothing.
void UnlockQuestsMediator::OnLocationUpgradeStarted(LocationUpgradeID id) {
  const app::LocationUpgradeDefinition* upgrade = UpgradeWithEntries(id);
  if (!upgrade) return;
  if (LocationUpgradesModel && LocationUpgradesModel->GetLocationUpgradeState(id) != LocationUpgradeState::InProgress)
    return;
  const app::LocationUpgradeLevelDefinition* level = LevelBeingBuilt(*upgrade);
  if (!level) return;
  AddWaitingEntry(core::EnumToString(id), level->QuestTitle, ObjectOf(id), level->TimeInMins);
}

void UnlockQuestsMediator::OnLocationUpgradeFinished(LocationUpgradeID id) {
  const app::LocationUpgradeDefinition* upgrade = UpgradeWithEntries(id);
  if (!upgrade) return;
  const app::LocationUpgradeLevelDefinition* level = LevelBeingBuilt(*upgrade);
  if (!level) return;
  ToTextEntry(core::EnumToString(id), level->QuestTitle, level->QuestMessage, ObjectOf(id));
}

// Works from the id alone and does not look up the level, so the entry also goes when the last
// level is done and no next one exists.
void UnlockQuestsMediator::OnLocationUpgradeComplete(LocationUpgradeID id) {
  if (!UpgradeWithEntries(id)) return;
  RemoveEntry(core::EnumToString(id), ObjectOf(id));
}

// Tries the id as an upgrade, then as an unlock, then as an interactive object, and stops at the
// first that fits. A name present in both of the first two enumerations would count as an upgrade.
void UnlockQuestsMediator::OnQuestTimeHardSkipped(std::string questId) {
  // The entries this bridge writes carry the enumeration name of their unlock or upgrade, and some of those
  // name no interactive object: they are resolved by that name first. The fountain's upgrade name is one.
  if (const auto upgrade = core::EnumFromName<LocationUpgradeID>(questId);
      upgrade && *upgrade != LocationUpgradeID::Nothing) {
    if (LocationUpgradesModel) LocationUpgradesModel->OnLocationUpgradeQuestHardSkipped(*upgrade);
    return;
  }
  if (const auto unlock = core::EnumFromName<app::UnlockID>(questId)) {
    UnlockQuestSkipped.Raise(*unlock);
    return;
  }
  // Any other entry: by the object it names.
  const std::string_view objectName = questId == kFountainUpgradeName ? kFountainObjectName : std::string_view(questId);
  // A name that does not parse is logged and the lookup goes on with NPC_Tirelle, whose type in
  // the database then decides what happens.
  world::InteractiveObjectID object = world::InteractiveObjectID::NPC_Tirelle;
  if (const auto parsed = core::EnumFromName<world::InteractiveObjectID>(objectName))
    object = *parsed;
  else
    engine::Log::Info("Interactive object ID can't parse" + questId);
  if (!InteractiveObjectsDB) return;
  switch (InteractiveObjectsDB->GetInteractiveObjectType(object)) {
    case world::InteractiveObjectType::LocationUpgrade:
      if (LocationUpgradesModel)
        LocationUpgradesModel->OnLocationUpgradeQuestHardSkipped(InteractiveObjectsDB->GetLocationUpgradeID(object));
      break;
    case world::InteractiveObjectType::Unlock:
      UnlockQuestSkipped.Raise(InteractiveObjectsDB->GetUnlockID(object));
      break;
    default:
      break;
  }
}

void UnlockQuestsMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("UnlocksModel", UnlocksModel);
  d("LocationUpgradesModel", LocationUpgradesModel);
  d("QuestsModel", QuestsModel);
  d("UnlocksDB", UnlocksDB);
  d("InteractiveObjectsDB", InteractiveObjectsDB);
  d("CurrentTimeProvider", CurrentTimeProvider);
  Injectable::DeclareDependencies(d);
}

}  // namespace progress
