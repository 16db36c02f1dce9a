#pragma once

#include <memory>
#include <string>

#include "scenarios/dependency_state_action.h"

namespace scenarios {

class QuestScenarioRunner;

// A scenario action: entering its state writes the scenario's progress (unless IgnoreSaving) and records
// the state among the executed ones, then runs OnDerivedEnter. Descendants either Finish at once or listen
// for what they wait for, and drop every subscription in OnDerivedExit and when it arrives.
//
// Destroying the machine (tutorial skip, finish sweep, quit, restart) is no exit: OnDerivedRelease lets go
// of subscriptions, listeners and timers, and writes no progress, so a pending wait keeps its saved end.
class ScenarioBaseAction : public DependencyStateAction {
 public:
  std::shared_ptr<scenarios::QuestScenarioRunner> QuestScenarioRunner;

  // When true, a resumed scenario runs OnDerivedEnter of this action again for every executed state that
  // holds it.
  virtual bool ExecuteAtLoad() const { return false; }
  // When true, entering the state through this action writes no progress.
  virtual bool IgnoreSaving() const { return false; }
  virtual void OnDerivedEnter() = 0;
  virtual void OnDerivedExit() {}
  virtual void OnDerivedRelease() {}

  // Writes the progress now, with the machine's "ScenarioName".
  void ForceScenarioSaveDataWrite();

  void OnEnter() final;
  void OnUpdate() final {}
  void OnExit() final { OnDerivedExit(); }
  void OnMachineDestroyed() final { OnDerivedRelease(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::string _stateName;
};

}  // namespace scenarios
