/*
 * Waits for an unlock or a location upgrade to be started, and meanwhile shortens the way to the
 * quest's person. A descendant first checks whether the start is already past, then subscribes to
 * its start event, and last calls ListenToQuest(), which takes over the person's taps while the
 * quest's targets are collected. A tap taken over is passed on through ForceClick, and the start
 * event that may follow ends the wait through Started(). Whether subscriptions_ is empty tells the
 * tap handler that the wait has ended.
 */
#include "scenarios/waits/start_waits.h"

#include "engine/field_binder.h"
#include "progress/i_location_upgrades_model.h"
#include "progress/i_quests_model.h"
#include "progress/unlocks_model.h"
#include "scenarios/enum_field_names.h"

namespace scenarios {

void StartAtQuestPersonWait::DeclareFields(engine::FieldSink& f) {
  f("QuestID", QuestID);
  ListeningScenarioAction::DeclareFields(f);
}

void StartAtQuestPersonWait::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestsModel", QuestsModel);
  d("InteractiveObjectsManager", InteractiveObjectsManager);
  ListeningScenarioAction::DeclareDependencies(d);
}

void StartAtQuestPersonWait::ListenToQuest() {
  if (!QuestsModel) return;
  // Later quest changes repeat the test, so the tap is taken or given back as the counts change;
  // the direct call covers the state found on entry.
  subscriptions_.Listen(QuestsModel, QuestsModel->QuestModelChanged(), [this] { TestQuest(); });
  TestQuest();
}

void StartAtQuestPersonWait::TestQuest() {
  auto quest = QuestsModel->GetQuestById(QuestID);
  // Without the quest the person's own taps must reach her again: the offer is still to be started there.
  if (!quest || !QuestPersonTap::AllCollected(*quest)) return tap_.Release();
  tap_.Hold(InteractiveObjectsManager, quest->GetInteractiveObjectID(), [this] { OnPersonTapped(); });
}

void StartAtQuestPersonWait::OnPersonTapped() {
  if (!QuestsModel || !QuestsModel->GetQuestById(QuestID)) return tap_.Release();
  // Read before the release, because the person is needed afterwards both for the forwarded tap
  // and for taking the tap again.
  const world::InteractiveObjectID person = tap_.Person();
  // Off while the forwarded tap runs, so that it reaches the person and not this handler again.
  tap_.Release();
  InteractiveObjectsManager->ForceClick(person, true);
  // The forwarded tap may itself set off the start, and Started() then empties the subscriptions;
  // holding the tap again at that point would leave a listener behind a finished wait.
  if (!subscriptions_.Empty()) tap_.Hold(InteractiveObjectsManager, person, [this] { OnPersonTapped(); });
}

void WaitForUnlockStart::DeclareFields(engine::FieldSink& f) {
  f("UnlockID", UnlockID, EnumFieldNames<app::UnlockID>());
  StartAtQuestPersonWait::DeclareFields(f);
}

void WaitForUnlockStart::DeclareDependencies(core::di::DependencySink& d) {
  d("UnlocksModel", UnlocksModel);
  StartAtQuestPersonWait::DeclareDependencies(d);
}

void WaitForUnlockStart::OnDerivedEnter() {
  if (!UnlocksModel) return;
  if (UnlocksModel->GetUnlockState(UnlockID) != progress::UnlockState::Available) return Finish();
  subscriptions_.Listen(UnlocksModel, UnlocksModel->UnlockStarted, [this](app::UnlockID started) {
    if (started == UnlockID) Started();
  });
  // Comes after the start subscription, so that the start is already being heard when the person's
  // tap is taken over. Without a quest model the start event alone ends the wait.
  ListenToQuest();
}

void WaitForLocationUpgradeStart::DeclareFields(engine::FieldSink& f) {
  f("LocationUpgradeID", LocationUpgradeID, EnumFieldNames<progress::LocationUpgradeID>());
  f("LocationUpgradeLevel", LocationUpgradeLevel);
  StartAtQuestPersonWait::DeclareFields(f);
}

void WaitForLocationUpgradeStart::DeclareDependencies(core::di::DependencySink& d) {
  d("LocationUpgradesModel", LocationUpgradesModel);
  StartAtQuestPersonWait::DeclareDependencies(d);
}

void WaitForLocationUpgradeStart::OnDerivedEnter() {
  if (!LocationUpgradesModel) return;
  const std::int32_t level = LocationUpgradesModel->GetLocationUpgradeCurrentLevel(LocationUpgradeID);
  // For a target of 3, level 2 counts as under way unless its state is Ready; level 1 does not
  // count in any state, as its next step leads only to 2.
  const bool underWay = level == LocationUpgradeLevel - 1 &&
                        LocationUpgradesModel->GetLocationUpgradeState(LocationUpgradeID) !=
                            progress::LocationUpgradeState::Ready;
  if (level >= LocationUpgradeLevel || underWay) return Finish();
  subscriptions_.Listen(LocationUpgradesModel, LocationUpgradesModel->LocationUpgradeStarted(),
                        [this](progress::LocationUpgradeID started) {
                          // The level is still the one before the step, hence the + 1: with a
                          // target of 3, a start at level 1 gives 2 and is ignored, while a start
                          // at level 2 gives 3 and ends the wait.
                          if (started == LocationUpgradeID &&
                              LocationUpgradesModel->GetLocationUpgradeCurrentLevel(LocationUpgradeID) + 1 >=
                                  LocationUpgradeLevel)
                            Started();
                        });
  ListenToQuest();
}

}  // namespace scenarios
