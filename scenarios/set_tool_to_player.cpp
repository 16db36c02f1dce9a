/*
 * Turns one configured tool into a model call and a reward entry, then shows the reward and
 * finishes the action. Fields and dependencies must be filled before OnDerivedEnter runs; a null
 * model skips the grant, but the reward is still shown. The throw leaves before the popup and
 * Finish().
 */
#include "scenarios/set_tool_to_player.h"

#include <stdexcept>

#include "collecting/charge_tools_model.h"
#include "scenarios/actions/scenario_reward.h"
#include "scenarios/enum_field_names.h"

namespace scenarios {

void SetToolToPlayer::DeclareFields(engine::FieldSink& f) {
  f("Tool", Tool, EnumFieldNames<collecting::ToolType>());
  f("ToolLevel", ToolLevel);
  f("ToolId", ToolId);
  ScenarioBaseAction::DeclareFields(f);
}

void SetToolToPlayer::OnDerivedEnter() {
  using collecting::ToolType;
  core::OrderedMap<std::string, std::int32_t> reward;
  switch (Tool) {
    case ToolType::Camera:
      // The level goes into the key, not the amount: ToolLevel 2 gives "CameraLevel2" with amount
      // 1.
      reward.insert_or_assign("CameraLevel" + std::to_string(ToolLevel), 1);
      if (ToolsModel) ToolsModel->CameraLevel(ToolLevel);
      break;
    case ToolType::Sickle:
      reward.insert_or_assign("SickleLevel" + std::to_string(ToolLevel), 1);
      if (ToolsModel) ToolsModel->SickleLevel(ToolLevel);
      break;
    case ToolType::CameraCharge:
    case ToolType::ShovelCharge:
      // Charge tools ignore ToolLevel; ToolId itself is the reward key.
      reward.insert_or_assign(ToolId, 1);
      if (ChargeToolsModel) ChargeToolsModel->GiveChargeTool(Tool, ToolId);
      break;
    default:
      throw std::out_of_range("[SetToolToPlayer] Tool " + std::to_string(core::ToInt(Tool)) +
                              " is no tool type");
  }
  ShowScenarioReward(Container.get(), reward, "SetToolToPlayer");
  Finish();
}

void SetToolToPlayer::DeclareDependencies(core::di::DependencySink& d) {
  d("ToolsModel", ToolsModel);
  d("ChargeToolsModel", ChargeToolsModel);
  d("Container", Container);
  ScenarioBaseAction::DeclareDependencies(d);
}

}  // namespace scenarios
