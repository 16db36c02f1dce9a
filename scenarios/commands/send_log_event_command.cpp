/*
 * Hands a stored action name and its string values to the statistics service as one event, then
 * raises done inside the same Execute call, so this step never waits for an outside signal.
 */
#include "scenarios/commands/send_log_event_command.h"

#include "app/time/injected.h"

namespace scenarios::commands {

SendLogEventCommand::SendLogEventCommand(std::string actionName, std::map<std::string, std::string> valueDictionary)
    : _actionName(std::move(actionName)), _valueDictionary(std::move(valueDictionary)) {}

void SendLogEventCommand::Execute() {
  app::Injected(StatisticsService, "SendLogEventCommand", "StatisticsService").LogEvent(_actionName, _valueDictionary);
  RaiseDone();
}

void SendLogEventCommand::DeclareDependencies(core::di::DependencySink& d) {
  d("StatisticsService", StatisticsService);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
