/*
 * Builds the attic's slots for its current upgrade level over the live game state, and builds them
 * again when an upgrade finishes or the state is replaced. The storage is made once, at injection.
 * Both paths rebuild through ReloadSlotCollection before they raise any event, so listeners who
 * ask this model get the new slots. A replaced state also ends in a hand-over to the mediator.
 */
#include "attic/attic_model.h"

#include <string>

#include "attic/attic_slots.h"
#include "attic/storage.h"
#include "core/di/container.h"
#include "domain/attic/i_attic_mediator.h"
#include "engine/delegate.h"
#include "engine/log.h"

namespace attic {

void AtticModel::OnInjected() {
  if (LocationUpgradesModel)
    LocationUpgradesModel->LocationUpgradeComplete() += engine::MakeDelegate(this, &AtticModel::FinishUpgrade);
  ReloadSlotCollection();
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  if (!state) {
    engine::Log::Error("[Attic] No game state");
    return;
  }
  // The state's members are replaced in place by a load, so the storage stays over the live map.
  _storage = std::make_shared<attic::Storage>(state->StorageItems);
  SaveController->StateReplaced() += engine::MakeDelegate(this, &AtticModel::OnStateReplaced);
}

int AtticModel::Level() const {
  if (!LocationUpgradesModel) return 0;
  bool hasRecord = false;
  for (const auto& record : LocationUpgradesModel->GetLocationUpgradeStates())
    if (record && record->ID == AtticUpgradeId) hasRecord = true;
  // A missing record and a record at level 0 both answer 0, but only the first is logged, and the
  // flag keeps later calls quiet.
  if (!hasRecord) {
    if (!missingRecordLogged_) engine::Log::Error("[Attic] No attic upgrade record; level 0");
    missingRecordLogged_ = true;
    return 0;
  }
  return LocationUpgradesModel->GetLocationUpgradeCurrentLevel(AtticUpgradeId);
}

void AtticModel::ReloadSlotCollection() {
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  if (!state) {
    engine::Log::Error("[Attic] No game state");
    return;
  }
  const int level = Level();
  // Stays null when there is no table or no row for the level; the collection is built all the
  // same.
  const SlotCounts* counts = nullptr;
  if (AtticSlotCountDb) {
    const auto& table = AtticSlotCountDb->SlotCounts();
    if (const auto it = table.find(level); it != table.end()) counts = &it->second;
  }
  // A new object takes the place of the old one, so whoever shares the old one keeps it until
  // handed this one.
  _atticSlots = std::make_shared<attic::AtticSlots>(&state->SlotItems, counts, &state->SlotCollectiblesSet,
                                                    " (level " + std::to_string(level) + ")");
  collectionLevel_ = level;
}

void AtticModel::FinishUpgrade(progress::LocationUpgradeID id) {
  if (id != AtticUpgradeId) return;
  ReloadSlotCollection();
  levelChanged_.Raise();
  upgradeFinished_.Raise();
}

void AtticModel::UpgradeToNextLevel() {
  if (LocationUpgradesModel) LocationUpgradesModel->ForceIncreaseLocationUpgrade(AtticUpgradeId);
}

void AtticModel::OnStateReplaced() {
  // Copied before the reload overwrites it. Going from level 1 to 3 raises both events, staying at
  // 2 raises neither, and a first collection counts as a change because the previous level is
  // empty.
  const std::optional<int> previous = collectionLevel_;
  ReloadSlotCollection();
  if (collectionLevel_ != previous) {
    levelChanged_.Raise();
    upgradeFinished_.Raise();
  }
  if (!Container) return;
  // Done even when the level is unchanged, since the reload makes a new slots object in that case
  // too.
  if (auto mediator = Container->TryResolve<IAtticMediator>()) mediator->SetAtticData(false, _atticSlots, _storage);
}

void AtticModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("AtticSlotCountDb", AtticSlotCountDb);
  d("LocationUpgradesModel", LocationUpgradesModel);
  d("Container", Container);
  core::di::Injectable::DeclareDependencies(d);
}

}  // namespace attic
