#pragma once

#include <memory>

#include "scenarios/dependency_state_action.h"

namespace scenarios {

class QuestScenarioRunner;

// In every scenario's last state: reports the end to the runner, which removes the scenario, its machine and
// its save.
class ScenarioFinishAction : public DependencyStateAction {
 public:
  std::shared_ptr<scenarios::QuestScenarioRunner> QuestScenarioRunner;

  void OnEnter() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
};

}  // namespace scenarios
