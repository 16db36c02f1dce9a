#pragma once

#include <memory>
#include <string>

#include "app/time/current_time_provider.h"
#include "app/time/runtime_timer.h"
#include "core/di/injectable.h"
#include "progress/i_quests_model.h"
#include "scenarios/commands/i_command.h"

namespace scenarios::commands {

// Waits for the end of a wait-time quest's waiting time: at once when it is over, else from the runtime
// timer, and at the next quest-log change after a skip shortened it. A missing quest or one of another kind
// is logged and never finishes. Undo drops the timer and the change listener.
class WaitingForCooldownQuestCommand final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<progress::IQuestsModel> QuestyModel;
  std::shared_ptr<app::IRuntimeTimer> RuntimeTimer;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;

  explicit WaitingForCooldownQuestCommand(std::string id);
  void Execute() override;
  void Undo() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Delegate<void()> ChangeHandler() {
    return engine::MakeDelegate(this, &WaitingForCooldownQuestCommand::OnQuestsChanged);
  }
  engine::Delegate<void()> FinishHandler() {
    return engine::MakeDelegate(this, &WaitingForCooldownQuestCommand::Finish);
  }
  // Finishes when the wait is over, else sets the timer; true when it is waiting for the timer.
  bool CheckOrSchedule();
  void OnQuestsChanged();
  void Finish();

  std::string _id;
  bool _listening = false;
};

}  // namespace scenarios::commands
