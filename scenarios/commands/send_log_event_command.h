/*
 * Declares a chain step that takes its event data at construction and its service from the
 * container, so the service must be filled in before Execute runs.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/di/injectable.h"
#include "online/statistics/statistics_service.h"
#include "scenarios/commands/i_command.h"

namespace scenarios::commands {

// Sends one analytics event; Undo does nothing.
class SendLogEventCommand final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<online::StatisticsService> StatisticsService;

  SendLogEventCommand(std::string actionName, std::map<std::string, std::string> valueDictionary);
  void Execute() override;
  void Undo() override {}

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  // Execute does not move from this or the values, so a repeated run logs the same event.
  std::string _actionName;
  std::map<std::string, std::string> _valueDictionary;
};

}  // namespace scenarios::commands
