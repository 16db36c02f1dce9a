#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "domain/scenarios/scenario_save.h"
#include "engine/fsm/machine_template.h"
#include "engine/fsm/state_machine.h"
#include "engine/node.h"
#include "engine/object.h"

namespace scenarios {

// Use of a disposed runner instance: a programming error.
class ObjectDisposedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// One running scenario: a state machine on the runner's host node, resumed from the scenario's save.
class QuestRunnerInstance {
 public:
  // Adds the machine to the host, copies the save into it, re-runs the load actions of the states already
  // executed, and starts it. `callBack` runs at the start of every progress write.
  QuestRunnerInstance(engine::Node& host, std::shared_ptr<const engine::fsm::MachineTemplate> fsmTemplate,
                      std::shared_ptr<ScenarioSave> save, std::function<void()> callBack);
  QuestRunnerInstance(const QuestRunnerInstance&) = delete;
  QuestRunnerInstance& operator=(const QuestRunnerInstance&) = delete;

  // The machine's "ScenarioName". Throws ObjectDisposedError once disposed, as Finished and FillSaveData do.
  std::string ScenarioName() const;
  // Whether the machine has finished; a machine destroyed with its host counts as finished.
  bool Finished() const;
  // Copies the machine's progress into the save (the record in the game state).
  void FillSaveData();
  void SaveRunnerState();
  // Ends the wait of the first WaitTime among the active state's actions, as when its timer fires; nothing
  // without a machine, an active state or such an action.
  void SkipWaitTimeCommand();
  // Destroys the machine; the instance is never used again.
  void Dispose();
  bool IsDisposed() const { return _isDisposed; }

  engine::fsm::StateMachine* Machine() const { return _fsmRunner.Get(); }

 private:
  void ThrowIfDisposed() const;
  void RunLoadActions(const engine::fsm::MachineTemplate& fsmTemplate);

  engine::Ref<engine::fsm::StateMachine> _fsmRunner;
  bool _isDisposed = false;
  std::shared_ptr<ScenarioSave> _save;
  std::function<void()> _callBack;
};

}  // namespace scenarios
