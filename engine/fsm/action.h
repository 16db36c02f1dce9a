#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class FieldSink;
}

namespace engine::fsm {

class StateMachine;

// A state action. A machine makes its own copy of every action of its template, reads the action's
// parameters into it through DeclareFields, and calls OnInit once; then OnEnter on each entry of the
// action's state, OnUpdate every frame until the action is finished, OnExit when the state is left,
// OnMachineDestroyed instead when the machine is destroyed in it.
// A template also keeps one copy of each action, which belongs to no machine.
class Action : public std::enable_shared_from_this<Action> {
 public:
  virtual ~Action() = default;

  virtual void OnInit() {}
  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnExit() {}
  // The machine is being destroyed while the action's state is active. Not a state exit: the action drops
  // what it listens to, and nothing is dispatched afterwards. By default the same as OnExit.
  virtual void OnMachineDestroyed() { OnExit(); }

  // Marks the action done for this entry of its state; once every action of the state is done the machine
  // follows the state's "FINISHED" transition. Does nothing for an action that belongs to no machine or
  // whose state is not the active one.
  void Finish();
  bool IsFinished() const { return finished_; }

  // Null for a template's own copy.
  StateMachine* Machine() const { return machine_; }
  // The name of the state the action belongs to.
  const std::string& StateName() const { return stateName_; }
  // The name the action type is registered under.
  const std::string& TypeName() const { return typeName_; }

  // Event names that the action's parameters name; a template must declare each.
  virtual void CollectEvents(std::vector<std::string>& /*events*/) const {}

 protected:
  friend class engine::FieldSink;
  // The action's parameters, as for components: f("GuiControlID", GuiControlID).
  virtual void DeclareFields(FieldSink& /*f*/) {}

 private:
  friend class ActionRegistry;
  friend class MachineTemplate;
  friend class StateMachine;

  StateMachine* machine_ = nullptr;
  std::string stateName_;
  std::string typeName_;
  bool finished_ = false;
  bool entered_ = false;
};

}  // namespace engine::fsm
