/*
 * Runs a state machine over a template: SetTemplate builds the actions and child machines, Begin
 * enters the start state, and Update passes each frame to the active state's actions and then to
 * its child. A move to another state goes through RequestTransition, which records the target, and
 * Pump, the one loop that calls ExitActive and Enter, so a request made inside an action is queued
 * instead of nesting. Finished actions report to CheckFinished, which turns a completed state into
 * an event. The flags entering_, exiting_ and pumping_ tell these methods what is already running
 * further up the stack.
 */
#include "engine/fsm/state_machine.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/field_binder.h"
#include "engine/fsm/action_registry.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine::fsm {
namespace {

// The name getters return references, so the fallback needs static storage to outlive the call.
const std::string kEmpty;

}  // namespace

template <class F>
void StateMachine::Call(Action& action, const char* step, F&& f) {
  // A throw ends only this step: the caller's loop goes on with the next action.
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("[StateMachine] " + GetMachineName() + ", state '" + action.stateName_ + "': " + action.typeName_ +
                   " threw in " + step + ": " + e.what(),
               LogContext());
  }
}

void Action::Finish() {
  if (machine_) machine_->OnActionFinished(*this);
}

StateMachine::~StateMachine() {
  for (auto& state : actions_)
    for (auto& action : state) action->machine_ = nullptr;
}

void StateMachine::SetTemplate(std::shared_ptr<const MachineTemplate> source) {
  if (started_) {
    Log::Error("[StateMachine] " + GetMachineName() + ": the template of a started machine cannot change", LogContext());
    return;
  }
  // Everything built from the previous template goes first, so a null template leaves an empty
  // machine.
  template_ = std::move(source);
  variables_ = VariableSet();
  for (auto& state : actions_)
    for (auto& action : state) action->machine_ = nullptr;
  actions_.clear();
  children_.clear();
  childOf_.clear();
  if (!template_) return;
  variables_ = VariableSet("[StateMachine] " + template_->GetName(), template_->Variables());
  actions_.resize(template_->States().size());
  childOf_.assign(template_->States().size(), -1);
  for (std::size_t s = 0; s < template_->States().size(); ++s) {
    const StateInfo& state = template_->States()[s];
    for (const auto& spec : state.specs) {
      auto action = ActionRegistry::Create(spec.type);
      std::vector<std::string> errors;
      // The template has checked these parameters already; a failure here means the registry changed.
      if (!action || !MachineTemplate::ReadParams(*action, spec.params, "[StateMachine] " + GetMachineName(), errors)) {
        for (const auto& line : errors) Log::Error(line, LogContext());
        // A type the registry cannot create is left out, while an action whose parameters failed
        // to read stays in the state.
        if (!action) continue;
      }
      action->machine_ = this;
      action->stateName_ = state.name;
      actions_[s].push_back(std::move(action));
    }
  }
  // Initialised in state order, each state's own actions before its child's.
  for (std::size_t s = 0; s < actions_.size(); ++s) {
    for (auto& action : actions_[s]) Call(*action, "OnInit", [&] { action->OnInit(); });
    if (const auto& sub = template_->States()[s].subMachine) {
      auto child = std::make_shared<StateMachine>();
      // Set before SetTemplate, so that the child logs through the root and does not begin on its
      // own.
      child->parent_ = this;
      child->SetTemplate(sub);
      // The size before the push is the new child's index. If only the last of three states has a
      // sub-machine, childOf_ ends as -1, -1, 0.
      childOf_[s] = static_cast<int>(children_.size());
      children_.push_back(std::move(child));
    }
  }
  // Covers a template that arrives after the behaviour has started, when OnStart will not come
  // again.
  if (!parent_ && HasStarted() && IsActiveAndEnabled()) Begin();
}

void StateMachine::DeclareFields(FieldSink& f) {
  f("Template", templateName_);
  Behaviour::DeclareFields(f);
}

void StateMachine::OnCreate() {
  // A template already given in code takes precedence over the field.
  if (templateName_.empty() || template_) return;
  const auto document = Resources::LoadJson(templateName_);
  if (!document) {
    Log::Error("[StateMachine] the template '" + templateName_ + "' is not a resource", this);
    return;
  }
  std::vector<std::string> errors;
  auto parsed = MachineTemplate::Parse(*document, templateName_, errors);
  for (const auto& line : errors) Log::Error(line, this);
  if (parsed) SetTemplate(std::move(parsed));
}

StateMachine* StateMachine::SubMachineOf(int state) const {
  if (state < 0 || state >= static_cast<int>(childOf_.size()) || childOf_[state] < 0) return nullptr;
  return children_[childOf_[state]].get();
}

const std::string& StateMachine::GetMachineName() const { return template_ ? template_->GetName() : kEmpty; }

bool StateMachine::HasState(std::string_view name) const { return template_ && template_->FindState(name) >= 0; }

const std::string& StateMachine::ActiveStateName() const {
  return active_ >= 0 ? template_->States()[active_].name : kEmpty;
}

std::span<const std::shared_ptr<Action>> StateMachine::ActiveActions() const { return ActionsOf(active_); }

std::span<const std::shared_ptr<Action>> StateMachine::ActionsOf(int state) const {
  if (state < 0 || state >= static_cast<int>(actions_.size())) return {};
  return actions_[state];
}

bool StateMachine::GoTo(std::string_view stateName) {
  const int target = template_ ? template_->FindState(stateName) : -1;
  if (target < 0) {
    Log::Error("[StateMachine] " + GetMachineName() + ": no state '" + std::string(stateName) + "' to go to",
               LogContext());
    return false;
  }
  RequestTransition(target);
  return true;
}

void StateMachine::SendEvent(std::string_view event) {
  if (active_ < 0 || !CanRun()) return;
  // The first matching transition wins, and the active state's list hides a global one for the
  // same event. The event is looked up in this machine only, not in its parent or child.
  for (const auto& t : template_->States()[active_].transitions)
    if (t.event == event) return RequestTransition(t.target);
  for (const auto& t : template_->GlobalTransitions())
    if (t.event == event) return RequestTransition(t.target);
}

void StateMachine::Stop() {
  if (stopped_) return;
  // During an exit the loop further up the stack is already calling OnExit, so it is not begun a
  // second time.
  if (!exiting_) ExitActive();
  active_ = -1;
  pending_ = deferred_ = -1;
  stopped_ = true;
  finished_ = true;
}

void StateMachine::Begin() {
  // OnStart, OnEnable and SetTemplate may each call this; started_ lets one of them through. A
  // child is refused because StartChild starts it.
  if (parent_ || started_ || !template_ || template_->StartState() < 0 || !CanRun()) return;
  started_ = true;
  RequestTransition(template_->StartState());
}

void StateMachine::Update() {
  if (active_ < 0 || !CanRun()) return;
  // The index alone would miss a state that re-enters itself: active_ stays the same, but entries_
  // goes up and the rest of this frame's loop is dropped.
  const unsigned entry = entries_;
  const int state = active_;
  for (const auto& action : actions_[state]) {
    if (entries_ != entry || !CanRun()) return;
    if (action->entered_ && !action->finished_) Call(*action, "OnUpdate", [&] { action->OnUpdate(); });
  }
  if (entries_ != entry || !CanRun()) return;
  if (StateMachine* child = SubMachineOf(state); child && child->started_) child->Update();
}

void StateMachine::OnDestroy() { TearDown(); }

void StateMachine::TearDown() {
  // Stopped first, so that nothing an action does while it lets go reaches the machine.
  const bool wasStopped = stopped_;
  stopped_ = true;
  pending_ = deferred_ = -1;
  const int state = active_;
  active_ = -1;
  // A machine stopped earlier has already exited its state, so no action is told twice.
  if (wasStopped || state < 0) return;
  for (auto& action : actions_[state]) {
    if (!action->entered_) continue;
    action->entered_ = false;
    Call(*action, "OnMachineDestroyed", [&] { action->OnMachineDestroyed(); });
  }
  if (StateMachine* child = SubMachineOf(state)) child->TearDown();
}

void StateMachine::StartChild(int state) {
  StateMachine* child = SubMachineOf(state);
  if (!child || !child->template_ || child->template_->StartState() < 0) return;
  // The last EndChild left the child stopped and finished. Both flags must be cleared before the
  // request below, which CanRun would otherwise turn away.
  child->stopped_ = child->finished_ = false;
  child->active_ = child->pending_ = child->deferred_ = -1;
  child->started_ = true;
  child->RequestTransition(child->template_->StartState());
}

void StateMachine::EndChild(int state) {
  StateMachine* child = SubMachineOf(state);
  if (!child || !child->started_) return;
  child->Stop();
  // Keeps Update from reaching the child until StartChild runs again.
  child->started_ = false;
}

void StateMachine::OnActionFinished(Action& action) {
  // Drops a finish reported before entry, after exit or for the second time.
  if (!CanRun() || active_ < 0 || !action.entered_ || action.finished_) return;
  const auto& active = actions_[active_];
  if (std::find_if(active.begin(), active.end(), [&](const auto& a) { return a.get() == &action; }) == active.end())
    return;
  action.finished_ = true;
  CheckFinished();
}

void StateMachine::RequestTransition(int target) {
  if (!CanRun()) return;
  if (exiting_) {
    // The transition under way keeps its target; this one waits in deferred_ until that target has
    // been entered.
    deferred_ = target;
    return;
  }
  pending_ = target;
  // When Pump is already running, its loop picks the target up after the current callback returns.
  // A later request made before then replaces it.
  if (!pumping_) Pump();
}

void StateMachine::Pump() {
  pumping_ = true;
  int transitions = 0;
  while (pending_ >= 0 && CanRun()) {
    const int target = pending_;
    pending_ = -1;
    // The count is local, so it restarts with each outermost request. The 1000th transition is
    // still made; the 1001st stops the machine.
    if (++transitions > kMaxTransitionsPerCall) {
      Log::Error("[StateMachine] " + GetMachineName() + ": more than " + std::to_string(kMaxTransitionsPerCall) +
                     " transitions in one go at state '" + ActiveStateName() + "'; the machine stops",
                 LogContext());
      Stop();
      break;
    }
    ExitActive();
    // An OnExit may have stopped the machine, and then the target must not be entered.
    if (!CanRun()) break;
    Enter(target);
    // A request made while entering the target goes first. If leaving A for B asked for C and
    // entering B asked for D, D is entered before C.
    if (pending_ < 0 && deferred_ >= 0) std::swap(pending_, deferred_);
  }
  pumping_ = false;
}

void StateMachine::Enter(int state) {
  active_ = state;
  ++entries_;
  finished_ = false;
  auto& actions = actions_[state];
  // All flags are reset before the first OnEnter, so results of an earlier visit cannot count
  // towards this one.
  for (auto& action : actions) {
    action->finished_ = false;
    action->entered_ = false;
  }
  entering_ = true;
  for (auto& action : actions) {
    // Set before the call, because OnActionFinished ignores an action that is not entered and
    // OnEnter may finish at once.
    action->entered_ = true;
    Call(*action, "OnEnter", [&] { action->OnEnter(); });
    // The remaining actions keep entered_ false. If the second of three calls GoTo, the third gets
    // neither OnEnter nor OnExit.
    if (pending_ >= 0 || active_ != state || !CanRun()) {
      entering_ = false;
      return;
    }
  }
  // The child enters its start state within this call. Should it finish immediately, its report is
  // held back by entering_ and the check at the end makes up for it.
  StartChild(state);
  entering_ = false;
  if (pending_ >= 0 || active_ != state || !CanRun()) return;
  CheckFinished();
}

void StateMachine::ExitActive() {
  if (active_ < 0) return;
  exiting_ = true;
  for (auto& action : actions_[active_]) {
    if (!action->entered_) continue;
    // Cleared first, so a Finish from within OnExit is ignored.
    action->entered_ = false;
    Call(*action, "OnExit", [&] { action->OnExit(); });
  }
  EndChild(active_);
  exiting_ = false;
  // Cleared last, so that OnExit can still see the name of the state being left.
  active_ = -1;
}

bool StateMachine::StateDone(int state) const {
  // A state without actions passes this loop at once and then depends only on its child, if it has
  // one.
  for (const auto& action : actions_[state])
    if (!action->finished_) return false;
  const StateMachine* child = SubMachineOf(state);
  return !child || child->finished_;
}

void StateMachine::CheckFinished() {
  if (active_ < 0 || entering_ || exiting_ || !CanRun() || !StateDone(active_)) return;
  if (template_->States()[active_].final) {
    finished_ = true;
    // A finished child may finish its parent's state.
    if (parent_) parent_->CheckFinished();
    // The parent may have left its state in response and stopped this child, which then has no
    // event left to send.
    if (!CanRun()) return;
  }
  // A final state sends the event too. If a transition answers it, Enter sets finished_ back to
  // false.
  SendEvent(kFinishedEvent);
}

}  // namespace engine::fsm
