#pragma once

#include <vector>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/templates.h"

namespace engine::fsm {
class StateMachine;
}

namespace ui {

// Builds the panel templates of `_guiPanels` under its node and hands each instance to the state machine of
// the same node, through the node variable named like the template: the machine's own, then the global one,
// then each sub-machine's, wherever such a variable exists. The instances start inactive; the machine shows
// them. Runs before the machine's first state (its execution order is below the machine's).
class UiController : public engine::Behaviour {
 public:
  std::vector<engine::AssetRef<engine::Template>> _guiPanels;

 protected:
  void OnStart() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::fsm::StateMachine* _currentFsm = nullptr;
};

}  // namespace ui
