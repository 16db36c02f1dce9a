#pragma once

#include <memory>
#include <string>

#include "app/time/current_time_provider.h"
#include "app/time/runtime_timer.h"
#include "scenarios/actions/listening_scenario_action.h"

namespace progress {
class IQuestsModel;
}

namespace scenarios {

// Waits until the cooldown of quest `QuestId` is over: its start plus its seconds, timed on the game clock
// and timed anew whenever the quest log changes. A quest that is missing or of another kind is logged and
// ends the wait, so it never blocks the scenario.
class WaitForCooldownQuestToPass : public ListeningScenarioAction {
 public:
  std::string QuestId;

  std::shared_ptr<progress::IQuestsModel> QuestsModel;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<app::IRuntimeTimer> RuntimeTimer;

  void OnDerivedEnter() override;
  void OnDerivedExit() override { StopWaiting(); }
  void OnDerivedRelease() override { StopWaiting(); }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void Test();
  void OnTimePassed();
  void StopWaiting();
  void EndWait() {
    StopWaiting();
    Finish();
  }
  void CancelTimer();
  app::TimerCallback Callback() {
    return app::TimerCallback(engine::MakeDelegate(this, &WaitForCooldownQuestToPass::OnTimePassed));
  }
};

}  // namespace scenarios
