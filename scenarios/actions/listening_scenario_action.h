#pragma once

#include "scenarios/actions/action_subscriptions.h"
#include "scenarios/scenario_base_action.h"

namespace scenarios {

// A scenario action that waits for something: on entry it takes what it listens to; once its goal holds it
// lets go of everything and finishes (Done); a state exit or a teardown lets go too.
class ListeningScenarioAction : public ScenarioBaseAction {
 public:
  void OnDerivedExit() override { subscriptions_.Release(); }
  void OnDerivedRelease() override { subscriptions_.Release(); }

 protected:
  void Done() {
    subscriptions_.Release();
    Finish();
  }
  ActionSubscriptions subscriptions_;
};

}  // namespace scenarios
