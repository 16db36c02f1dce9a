/*
 * Waits a set time whose end is kept as text in a state machine variable, so it outlasts this
 * object. Entry writes the end if the variable is empty, reads it back, and then finishes or
 * starts a timer for the rest. The waiting_ flag is true only while a wait is pending and lets
 * just one of timer and skip end it.
 */
#include "scenarios/waits/wait_time.h"

#include <cmath>

#include "engine/field_binder.h"
#include "engine/fsm/state_machine.h"
#include "engine/log.h"
#include "scenarios/quest_scenario_names.h"
#include "scenarios/waits/time_pointer_text.h"

namespace scenarios {

void WaitTime::DeclareFields(engine::FieldSink& f) {
  f("SecondsToWait", SecondsToWait);
  ScenarioBaseAction::DeclareFields(f);
}

void WaitTime::DeclareDependencies(core::di::DependencySink& d) {
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("RuntimeTimer", RuntimeTimer);
  ScenarioBaseAction::DeclareDependencies(d);
}

void WaitTime::WriteTimePointer(const std::string& text) {
  // Set before the save is forced, so that the save holds the new value.
  if (engine::fsm::StateMachine* machine = Machine()) machine->SetString(QuestScenarioNames::TimePointerFsmVar, text);
  ForceScenarioSaveDataWrite();
}

void WaitTime::CancelTimer() {
  if (RuntimeTimer) RuntimeTimer->Cancel(Callback());
}

void WaitTime::OnDerivedEnter() {
  engine::fsm::StateMachine* machine = Machine();
  if (!machine || !CurrentTimeProvider) return Finish();
  const core::DateTime now = CurrentTimeProvider->CurrentTimeUtc();
  std::string pointer = machine->GetString(QuestScenarioNames::TimePointerFsmVar).value_or("");
  if (pointer.empty()) {
    // Seconds are rounded and the text drops fractions: 2.5 becomes 3, so from 10:00:00.7 the
    // stored end is 10:00:03 and 2.3 seconds remain.
    pointer = TimePointerText::Format(now.AddSeconds(static_cast<std::int64_t>(std::lround(SecondsToWait))));
    WriteTimePointer(pointer);
  }
  const auto end = TimePointerText::Parse(pointer);
  if (!end) {
    engine::Log::Error("Cant parse time from scenario save = " + pointer);
    return Finish();
  }
  if (now >= *end) {
    WriteTimePointer("");
    return Finish();
  }
  waiting_ = true;
  const std::int64_t remainingMs = (*end - now).Ticks() / core::TimeSpan::TicksPerMillisecond;
  const float remaining = static_cast<float>(static_cast<double>(remainingMs) / 1000.0);
  if (RuntimeTimer) RuntimeTimer->Invoke(Callback(), remaining);
}

void WaitTime::OnTimePassed() {
  // A skip with no wait pending, or a second call after the end, does nothing.
  if (!waiting_) return;
  waiting_ = false;
  WriteTimePointer("");
  // Needed for a skip, when the timer has yet to fire.
  CancelTimer();
  Finish();
}

void WaitTime::SkipWait() { OnTimePassed(); }

void WaitTime::OnDerivedExit() {
  waiting_ = false;
  WriteTimePointer("");
  CancelTimer();
}

void WaitTime::OnDerivedRelease() {
  waiting_ = false;
  CancelTimer();
}

}  // namespace scenarios
