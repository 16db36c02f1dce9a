#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/models/tools_model.h"
#include "core/di/container.h"
#include "domain/collecting/charge_tools_state.h"
#include "scenarios/scenario_base_action.h"

namespace collecting {
class ChargeToolsModel;
}

namespace scenarios {

// Gives the player a tool: the level of the camera or the sickle, or a chargeable tool by id (with its start
// charge, made current); then shows the reward and finishes. Any other tool type is a design error: an
// out-of-range error, and nothing is given.
class SetToolToPlayer : public ScenarioBaseAction {
 public:
  collecting::ToolType Tool = collecting::ToolType::Camera;
  std::int32_t ToolLevel = 0;
  std::string ToolId;

  std::shared_ptr<app::ToolsModel> ToolsModel;
  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;
  // The reward popup is looked up when shown: the game may have none yet.
  std::shared_ptr<core::di::Container> Container;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

}  // namespace scenarios
