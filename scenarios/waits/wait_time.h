#pragma once

#include <memory>

#include "app/time/current_time_provider.h"
#include "app/time/runtime_timer.h"
#include "scenarios/scenario_base_action.h"

namespace scenarios {

// Waits `SecondsToWait` from the first entry, across restarts: the end moment is the scenario's
// "TimePointer", written with the progress at once. A real exit clears it (a wait left early is not
// resumed); a teardown only cancels the timer, so a closed game resumes with the saved end.
class WaitTime : public ScenarioBaseAction {
 public:
  float SecondsToWait = 0.f;

  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<app::IRuntimeTimer> RuntimeTimer;

  void OnDerivedEnter() override;
  void OnDerivedExit() override;
  void OnDerivedRelease() override;
  // Ends a pending wait as when its timer fires (the cheat panel's wait skip).
  void SkipWait();

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnTimePassed();
  void WriteTimePointer(const std::string& text);
  void CancelTimer();
  app::TimerCallback Callback() { return app::TimerCallback(engine::MakeDelegate(this, &WaitTime::OnTimePassed)); }

  bool waiting_ = false;
};

}  // namespace scenarios
