/*
 * Waits for one upgrade to reach a state by listening to the model event that belongs to that
 * state. Execute checks the present state first and subscribes only when it differs; OnUpgrade
 * filters by id, unsubscribes through Undo and raises done. AwaitedEvent serves both subscribing
 * and unsubscribing, and gives the same event each time because the wanted state is set only in
 * the constructor.
 */
#include "scenarios/commands/waiting_for_state_upgrade_command.h"

#include "app/time/injected.h"

namespace scenarios::commands {

WaitingForStateUpgradeCommand::WaitingForStateUpgradeCommand(progress::LocationUpgradeID locationUpgradeId,
                                                             progress::LocationUpgradeState locationUpgradeState)
    : _locationUpgradeId(locationUpgradeId), _locationUpgradeState(locationUpgradeState) {}

void WaitingForStateUpgradeCommand::Execute() {
  progress::ILocationUpgradesModel& upgrades =
      app::Injected(LocationUpgradesModel, "WaitingForStateUpgradeCommand", "LocationUpgradesModel");
  if (upgrades.GetLocationUpgradeState(_locationUpgradeId) == _locationUpgradeState) {
    RaiseDone();
    return;
  }
  AwaitedEvent().Subscribe(UpgradeHandler());
}

void WaitingForStateUpgradeCommand::Undo() { AwaitedEvent().Unsubscribe(UpgradeHandler()); }

engine::Event<progress::LocationUpgradeID>& WaitingForStateUpgradeCommand::AwaitedEvent() {
  progress::ILocationUpgradesModel& upgrades =
      app::Injected(LocationUpgradesModel, "WaitingForStateUpgradeCommand", "LocationUpgradesModel");
  switch (_locationUpgradeState) {
    case progress::LocationUpgradeState::InProgress: return upgrades.LocationUpgradeStarted();
    case progress::LocationUpgradeState::Finished: return upgrades.LocationUpgradeFinished();
    // These two share one event, so a wait for either ends on it, whichever of the two states the
    // upgrade then has.
    case progress::LocationUpgradeState::Ready:
    case progress::LocationUpgradeState::Complete: break;
  }
  return upgrades.LocationUpgradeComplete();
}

void WaitingForStateUpgradeCommand::OnUpgrade(progress::LocationUpgradeID id) {
  // The event carries the id of the upgrade it concerns; one for another upgrade leaves this wait
  // in place.
  if (id != _locationUpgradeId) return;
  Undo();
  RaiseDone();
}

void WaitingForStateUpgradeCommand::DeclareDependencies(core::di::DependencySink& d) {
  d("LocationUpgradesModel", LocationUpgradesModel);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
