/*
 * Supplies two actions and a journal that let state machine tests observe the order of hook calls.
 * A StepAction writes a line for each step, and its fields, filled from a template's params,
 * decide whether it also finishes, throws, jumps, sends an event or destroys its machine.
 * RegisterTestActions must run before a template naming these types is parsed; TakeSteps then
 * yields what ran. The journal serves the whole process, so lines stay until taken.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/field_binder.h"
#include "engine/fsm/action.h"
#include "engine/fsm/action_registry.h"
#include "engine/fsm/state_machine.h"
#include "engine/world.h"

namespace engine::fsm::testing {

// Every step of every "Step" action, as "<Id>.<Step>" lines.
inline std::vector<std::string>& StepJournal() {
  // A static local of an inline function is one object for all source files that include this
  // header.
  static std::vector<std::string> lines;
  return lines;
}
// Empties the journal as it returns it, so each call shows only the steps since the last.
inline std::vector<std::string> TakeSteps() { return std::exchange(StepJournal(), {}); }

// A configurable action that writes its steps to the journal.
class StepAction : public Action {
 public:
  std::string Id;
  bool FinishOnEnter = false;
  bool FinishOnUpdate = false;
  bool ThrowOnEnter = false;
  bool DestroyMachineOnEnter = false;
  std::string GoToOnEnter;
  std::string SendOnEnter;
  std::string GoToOnExit;
  std::string Event;

  void OnInit() override { StepJournal().push_back(Id + ".Init"); }
  // The line is written first, so even a throwing step leaves a trace. A throw skips all the other
  // effects; otherwise the jump comes before the event and Finish comes last.
  void OnEnter() override {
    StepJournal().push_back(Id + ".Enter");
    if (ThrowOnEnter) throw std::runtime_error("broken step");
    if (DestroyMachineOnEnter) Destroy(&Machine()->Root());
    if (!GoToOnEnter.empty()) Machine()->GoTo(GoToOnEnter);
    if (!SendOnEnter.empty()) Machine()->SendEvent(SendOnEnter);
    if (FinishOnEnter) Finish();
  }
  void OnUpdate() override {
    StepJournal().push_back(Id + ".Update");
    if (FinishOnUpdate) Finish();
  }
  void OnExit() override {
    StepJournal().push_back(Id + ".Exit");
    if (!GoToOnExit.empty()) Machine()->GoTo(GoToOnExit);
  }
  void OnMachineDestroyed() override { StepJournal().push_back(Id + ".Destroyed"); }
  // Lets parsing check the name against the template's declared events.
  void CollectEvents(std::vector<std::string>& events) const override {
    if (!Event.empty()) events.push_back(Event);
  }

 protected:
  // These names are the keys accepted in "params"; a key not listed here is refused as an unknown
  // field.
  void DeclareFields(FieldSink& f) override {
    f("Id", Id);
    f("FinishOnEnter", FinishOnEnter);
    f("FinishOnUpdate", FinishOnUpdate);
    f("ThrowOnEnter", ThrowOnEnter);
    f("DestroyMachineOnEnter", DestroyMachineOnEnter);
    f("GoToOnEnter", GoToOnEnter);
    f("SendOnEnter", SendOnEnter);
    f("GoToOnExit", GoToOnExit);
    f("Event", Event);
  }
};

// An action that keeps the default teardown, which is its exit.
class PlainExitAction : public Action {
 public:
  std::string Id;
  void OnExit() override { StepJournal().push_back(Id + ".Exit"); }

 protected:
  void DeclareFields(FieldSink& f) override { f("Id", Id); }
};

inline void RegisterTestActions() {
  ActionRegistry::Register<StepAction>("Step");
  ActionRegistry::Register<PlainExitAction>("PlainExit");
  // The gap between 0 and 3 tells a value from a position: Busy is second in the list but reads as
  // 3.
  ActionRegistry::RegisterEnum({"Mood", {{"Calm", 0}, {"Busy", 3}}});
}

}  // namespace engine::fsm::testing
