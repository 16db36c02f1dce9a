#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/di/injectable.h"
#include "engine/fsm/machine_template.h"

namespace scenarios {

// The packaged scenario templates.
class IQuestScenarioFiles {
 public:
  virtual ~IQuestScenarioFiles() = default;
  // Whether a loaded template's "ScenarioName" is the name.
  virtual bool Contains(const std::string& scenarioName) const = 0;
  // The first template of that name; null (with an information line) when there is none.
  virtual std::shared_ptr<const engine::fsm::MachineTemplate> GetScenario(const std::string& scenarioName) const = 0;
  // Loads the folder again.
  virtual void ReloadResources() = 0;
};

// Loads every template of the packaged folder once, when created. A template that lacks one of the five
// scenario variables (or has one of the wrong type), whose start state does not begin with the load step or
// holds an action that writes progress, or whose "ScenarioName" an earlier file already took, is refused
// with an error line per fault.
class QuestScenarioFiles : public core::di::Injectable, public IQuestScenarioFiles {
 public:
  static constexpr const char* LoadQuestAssetPath = "FSMs\\QuestScenarios\\";

  QuestScenarioFiles();

  bool Contains(const std::string& scenarioName) const override;
  std::shared_ptr<const engine::fsm::MachineTemplate> GetScenario(const std::string& scenarioName) const override;
  void ReloadResources() override;

  const std::vector<std::shared_ptr<const engine::fsm::MachineTemplate>>& Templates() const { return _fsmTemplates; }

 private:
  std::vector<std::shared_ptr<const engine::fsm::MachineTemplate>> _fsmTemplates;
};

}  // namespace scenarios
