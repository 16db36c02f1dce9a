#pragma once

#include "scenarios/dependency_state_action.h"

namespace scenarios {

// In every scenario's start state: a resumed scenario moves at once to its "SavedStateName"; a new one
// finishes and goes on from the start state. A saved name that is no state is an error line, and the
// scenario starts over from its start state (it would otherwise sit there for ever).
class ScenarioLoadAction : public DependencyStateAction {
 public:
  void OnEnter() override;
};

}  // namespace scenarios
