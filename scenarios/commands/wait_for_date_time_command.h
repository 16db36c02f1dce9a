#pragma once

#include <memory>

#include "app/time/current_time_provider.h"
#include "app/time/runtime_timer.h"
#include "core/date_time.h"
#include "core/di/injectable.h"
#include "scenarios/commands/i_command.h"

namespace scenarios::commands {

// Finishes when the game clock (UTC) reaches the moment: at once when it already has, else from the
// runtime timer; Undo cancels the timer.
class WaitForDateTimeCommand final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<app::IRuntimeTimer> RuntimeTimer;

  explicit WaitForDateTimeCommand(core::DateTime executeTime);
  void Execute() override;
  void Undo() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Delegate<void()> TimeHandler() { return engine::MakeDelegate(this, &WaitForDateTimeCommand::OnTime); }
  void OnTime() { RaiseDone(); }

  core::DateTime _executeTime;
};

}  // namespace scenarios::commands
