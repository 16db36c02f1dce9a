#include "engine/fsm/state_machine.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/fsm/action_registry.h"
#include "engine/log.h"

namespace engine::fsm {
namespace {

const std::string kEmpty;

}  // namespace

template <class F>
void StateMachine::Call(Action& action, const char* step, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("[StateMachine] " + GetMachineName() + ", state '" + action.stateName_ + "': " + action.typeName_ +
                   " threw in " + step + ": " + e.what(),
               this);
  }
}

void Action::Finish() {
  if (machine_) machine_->OnActionFinished(*this);
}

void StateMachine::SetTemplate(std::shared_ptr<const MachineTemplate> source) {
  if (started_) {
    Log::Error("[StateMachine] " + GetMachineName() + ": the template of a started machine cannot change", this);
    return;
  }
  template_ = std::move(source);
  variables_.clear();
  actions_.clear();
  if (!template_) return;
  variables_ = template_->Variables();
  actions_.resize(template_->States().size());
  for (std::size_t s = 0; s < template_->States().size(); ++s) {
    const StateInfo& state = template_->States()[s];
    for (const auto& spec : state.specs) {
      auto action = ActionRegistry::Create(spec.type);
      std::vector<std::string> errors;
      // The template has checked these parameters already; a failure here means the registry changed.
      if (!action || !MachineTemplate::ReadParams(*action, spec.params, "[StateMachine] " + GetMachineName(), errors)) {
        for (const auto& line : errors) Log::Error(line, this);
        if (!action) continue;
      }
      action->machine_ = this;
      action->stateName_ = state.name;
      actions_[s].push_back(std::move(action));
    }
  }
  for (auto& state : actions_)
    for (auto& action : state) Call(*action, "OnInit", [&] { action->OnInit(); });
  if (HasStarted() && IsActiveAndEnabled()) Begin();
}

const std::string& StateMachine::GetMachineName() const { return template_ ? template_->GetName() : kEmpty; }

const Variable* StateMachine::FindVariable(std::string_view name, VariableType type) const {
  for (const auto& v : variables_)
    if (v.name == name && v.type == type) return &v;
  return nullptr;
}

Variable* StateMachine::FindVariable(std::string_view name, VariableType type) {
  return const_cast<Variable*>(std::as_const(*this).FindVariable(name, type));
}

std::optional<std::string> StateMachine::GetString(std::string_view name) const {
  const Variable* v = FindVariable(name, VariableType::String);
  return v ? v->text : std::nullopt;
}

bool StateMachine::SetString(std::string_view name, std::optional<std::string> value) {
  Variable* v = FindVariable(name, VariableType::String);
  if (!v) {
    Log::Error("[StateMachine] " + GetMachineName() + ": no text variable '" + std::string(name) + "'", this);
    return false;
  }
  v->text = std::move(value);
  return true;
}

std::optional<std::vector<std::string>> StateMachine::GetStringArray(std::string_view name) const {
  const Variable* v = FindVariable(name, VariableType::StringArray);
  return v ? v->texts : std::nullopt;
}

bool StateMachine::SetStringArray(std::string_view name, std::optional<std::vector<std::string>> values) {
  Variable* v = FindVariable(name, VariableType::StringArray);
  if (!v) {
    Log::Error("[StateMachine] " + GetMachineName() + ": no text array variable '" + std::string(name) + "'", this);
    return false;
  }
  v->texts = std::move(values);
  return true;
}

std::optional<int> StateMachine::GetEnum(std::string_view name) const {
  const Variable* v = FindVariable(name, VariableType::Enum);
  return v ? std::optional<int>(v->enumValue) : std::nullopt;
}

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
    Log::Error("[StateMachine] " + GetMachineName() + ": no state '" + std::string(stateName) + "' to go to", this);
    return false;
  }
  RequestTransition(target);
  return true;
}

void StateMachine::SendEvent(std::string_view event) {
  if (active_ < 0 || !CanRun()) return;
  for (const auto& t : template_->States()[active_].transitions)
    if (t.event == event) return RequestTransition(t.target);
  for (const auto& t : template_->GlobalTransitions())
    if (t.event == event) return RequestTransition(t.target);
}

void StateMachine::Stop() {
  if (stopped_) return;
  if (!exiting_) ExitActive();
  active_ = -1;
  pending_ = deferred_ = -1;
  stopped_ = true;
  finished_ = true;
}

void StateMachine::Begin() {
  if (started_ || !template_ || template_->StartState() < 0 || !CanRun()) return;
  started_ = true;
  RequestTransition(template_->StartState());
}

void StateMachine::Update() {
  if (active_ < 0 || !CanRun()) return;
  const unsigned entry = entries_;
  const int state = active_;
  for (const auto& action : actions_[state]) {
    if (entries_ != entry || !CanRun()) return;
    if (action->entered_ && !action->finished_) Call(*action, "OnUpdate", [&] { action->OnUpdate(); });
  }
}

void StateMachine::OnDestroy() {
  if (!exiting_) ExitActive();
  active_ = -1;
  pending_ = deferred_ = -1;
  stopped_ = true;
}

void StateMachine::OnActionFinished(Action& action) {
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
    deferred_ = target;
    return;
  }
  pending_ = target;
  if (!pumping_) Pump();
}

void StateMachine::Pump() {
  pumping_ = true;
  int transitions = 0;
  while (pending_ >= 0 && CanRun()) {
    const int target = pending_;
    pending_ = -1;
    if (++transitions > kMaxTransitionsPerCall) {
      Log::Error("[StateMachine] " + GetMachineName() + ": more than " + std::to_string(kMaxTransitionsPerCall) +
                     " transitions in one go at state '" + ActiveStateName() + "'; the machine stops",
                 this);
      Stop();
      break;
    }
    ExitActive();
    if (!CanRun()) break;
    Enter(target);
    if (pending_ < 0 && deferred_ >= 0) std::swap(pending_, deferred_);
  }
  pumping_ = false;
}

void StateMachine::Enter(int state) {
  active_ = state;
  ++entries_;
  finished_ = false;
  auto& actions = actions_[state];
  for (auto& action : actions) {
    action->finished_ = false;
    action->entered_ = false;
  }
  entering_ = true;
  for (auto& action : actions) {
    action->entered_ = true;
    Call(*action, "OnEnter", [&] { action->OnEnter(); });
    if (pending_ >= 0 || active_ != state || !CanRun()) {
      entering_ = false;
      return;
    }
  }
  entering_ = false;
  CheckFinished();
}

void StateMachine::ExitActive() {
  if (active_ < 0) return;
  exiting_ = true;
  for (auto& action : actions_[active_]) {
    if (!action->entered_) continue;
    action->entered_ = false;
    Call(*action, "OnExit", [&] { action->OnExit(); });
  }
  exiting_ = false;
  active_ = -1;
}

void StateMachine::CheckFinished() {
  if (active_ < 0 || entering_ || exiting_ || !CanRun()) return;
  for (const auto& action : actions_[active_])
    if (!action->finished_) return;
  if (template_->States()[active_].final) finished_ = true;
  SendEvent(kFinishedEvent);
}

}  // namespace engine::fsm
