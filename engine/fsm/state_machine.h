#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/fsm/action.h"
#include "engine/fsm/machine_template.h"
#include "engine/fsm/variable.h"
#include "engine/fsm/variable_set.h"

namespace engine::fsm {

// A running machine on a node. Add it, disable it, give it a template (it builds its own variables and
// actions, each action's OnInit once, in state order), then enable it: it enters the start state in the next
// frame's start phase, as behaviours start, so whoever made it has it in hand before its first action runs.
// While disabled it neither updates nor starts.
//
// Entering a state makes every action unfinished and calls OnEnter in order; a transition requested meanwhile
// (GoTo, an event) ends the entry of the rest. When every action of the active state has finished (at once
// for a state without actions) the state sends itself "FINISHED". An event follows the active state's
// transition for it, else a global one, else is dropped. A transition calls OnExit of the entered actions,
// then enters the target; one requested during the exits follows once the target has been entered. Every
// frame the unfinished actions of the active state get OnUpdate. An exception from an action is logged with
// the machine's and the state's names and leaves the action unfinished.
//
// Destroying the machine is not a state exit: the entered actions of the active state get
// OnMachineDestroyed, and nothing is dispatched afterwards (no entry, exit or FINISHED).
//
// A state that names a sub-machine has a child machine, built with the parent's template (own variables and
// actions). Entering the state starts the child at its start state after the state's actions have been
// entered; the state counts as finished once its actions and the child have finished; leaving the state
// exits the child's active state, destroying the parent tears the child down as well. Children are driven by
// the parent: they are on no node and get their frames from it.
//
// In a scene file the field "Template" names an "fsm/1" resource, read and given to the machine when it is
// created.
class StateMachine : public Behaviour {
 public:
  // A chain of transitions longer than this without a frame in between is taken for a loop: the machine stops.
  static constexpr int kMaxTransitionsPerCall = 1000;

  // Its actions belong to no machine from then on, so one that someone still holds finishes into nothing.
  ~StateMachine() override;

  void SetTemplate(std::shared_ptr<const MachineTemplate> source);
  const MachineTemplate* GetTemplate() const { return template_.get(); }
  // The template's name, for messages.
  const std::string& GetMachineName() const;

  // The machine's own variables; a write to a name without a variable of that type is an error line and
  // changes nothing.
  VariableSet& Variables() { return variables_; }
  const VariableSet& Variables() const { return variables_; }
  std::optional<std::string> GetString(std::string_view name) const { return variables_.GetString(name); }
  bool SetString(std::string_view name, std::optional<std::string> value) {
    return variables_.SetString(name, std::move(value));
  }
  std::optional<std::vector<std::string>> GetStringArray(std::string_view name) const {
    return variables_.GetStringArray(name);
  }
  bool SetStringArray(std::string_view name, std::optional<std::vector<std::string>> values) {
    return variables_.SetStringArray(name, std::move(values));
  }
  std::optional<int> GetEnum(std::string_view name) const { return variables_.GetEnum(name); }
  Node* GetNode(std::string_view name) const { return variables_.GetNode(name); }
  bool SetNode(std::string_view name, Node* node) { return variables_.SetNode(name, node); }

  // The child machines, in state order.
  const std::vector<std::shared_ptr<StateMachine>>& SubMachines() const { return children_; }
  // The child of a state, or null.
  StateMachine* SubMachineOf(int state) const;
  // The machine whose child this is, or null.
  StateMachine* Parent() const { return parent_; }
  // The outermost machine, the one on a node.
  StateMachine& Root() { return parent_ ? parent_->Root() : *this; }

  bool HasState(std::string_view name) const;
  // Empty while no state is active.
  const std::string& ActiveStateName() const;
  std::span<const std::shared_ptr<Action>> ActiveActions() const;
  // Every action of the machine, state by state.
  std::span<const std::shared_ptr<Action>> ActionsOf(int state) const;

  // Moves to the state at once (the active one is entered again); an unknown name is an error line.
  bool GoTo(std::string_view stateName);
  void SendEvent(std::string_view event);
  // True after Stop, or once every action of a final state has finished.
  bool Finished() const { return finished_; }
  // Exits the active state and ends the machine.
  void Stop();

 protected:
  void OnStart() override { Begin(); }
  // A behaviour starts once: a machine disabled at that moment, or given its template later, begins then.
  void OnEnable() override {
    if (HasStarted()) Begin();
  }
  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;
  void DeclareFields(FieldSink& f) override;

 private:
  friend class Action;

  void Begin();
  void OnActionFinished(Action& action);
  void RequestTransition(int target);
  void Pump();
  void Enter(int state);
  void ExitActive();
  void CheckFinished();
  bool StateDone(int state) const;
  void StartChild(int state);
  void EndChild(int state);
  void TearDown();
  bool CanRun() const { return !stopped_ && (parent_ ? parent_->CanRun() : IsAlive()); }
  const Object* LogContext() const { return parent_ ? parent_->LogContext() : this; }
  // Runs one action step, logging what it throws.
  template <class F>
  void Call(Action& action, const char* step, F&& f);

  std::string templateName_;
  std::shared_ptr<const MachineTemplate> template_;
  VariableSet variables_;
  std::vector<std::vector<std::shared_ptr<Action>>> actions_;
  std::vector<std::shared_ptr<StateMachine>> children_;
  // Per state, the index into children_, or -1.
  std::vector<int> childOf_;
  StateMachine* parent_ = nullptr;
  int active_ = -1;
  int pending_ = -1;
  int deferred_ = -1;
  // Counts entries, so that a loop over the active actions sees a state change.
  unsigned entries_ = 0;
  bool started_ = false;
  bool pumping_ = false;
  bool entering_ = false;
  bool exiting_ = false;
  bool stopped_ = false;
  bool finished_ = false;
};

}  // namespace engine::fsm
