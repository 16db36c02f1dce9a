/*
 * Compares the current UTC time with a fixed moment and either raises done at once or hands the
 * remaining seconds to the runtime timer, whose callback raises done without reading the clock
 * again.
 */
#include "scenarios/commands/wait_for_date_time_command.h"

#include "app/time/injected.h"

namespace scenarios::commands {

WaitForDateTimeCommand::WaitForDateTimeCommand(core::DateTime executeTime) : _executeTime(executeTime) {}

void WaitForDateTimeCommand::Execute() {
  const core::DateTime now =
      app::Injected(CurrentTimeProvider, "WaitForDateTimeCommand", "CurrentTimeProvider").CurrentTimeUtc();
  if (now.Ticks() >= _executeTime.Ticks()) {
    RaiseDone();
    return;
  }
  // Above zero here, since equal and past times returned earlier: at 10:00:00, waiting for
  // 10:01:30 gives 90 seconds.
  const auto seconds = static_cast<float>((_executeTime - now).TotalSeconds());
  app::Injected(RuntimeTimer, "WaitForDateTimeCommand", "RuntimeTimer").Invoke(TimeHandler(), seconds);
}

void WaitForDateTimeCommand::Undo() {
  app::Injected(RuntimeTimer, "WaitForDateTimeCommand", "RuntimeTimer").Cancel(TimeHandler());
}

void WaitForDateTimeCommand::DeclareDependencies(core::di::DependencySink& d) {
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("RuntimeTimer", RuntimeTimer);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
