#include "scenarios/state_actions.h"

#include "engine/fsm/action_registry.h"
#include "scenarios/plain_state_actions.h"
#include "scenarios/scenario_finish_action.h"
#include "scenarios/scenario_load_action.h"
#include "scenarios/scenario_type.h"
#include "scenarios/set_tool_to_player.h"

namespace scenarios {

void RegisterStateActions() {
  using engine::fsm::ActionRegistry;
  engine::fsm::EnumType scenarioType{kScenarioTypeEnumName, {}};
  const auto& meta = CoreEnumMeta(static_cast<ScenarioType*>(nullptr));
  for (ScenarioType value : meta.Values())
    scenarioType.values.push_back({std::string(meta.NameOf(value)), static_cast<int>(value)});
  ActionRegistry::RegisterEnum(std::move(scenarioType));

  ActionRegistry::Register<ScenarioLoadAction>("ScenarioLoadAction");
  ActionRegistry::Register<ScenarioFinishAction>("ScenarioFinishAction");
  ActionRegistry::Register<ScenarioUtilsAction>("ScenarioUtilsAction");
  ActionRegistry::Register<TavikLoadAtticLevel>("TavikLoadAtticLevel");
  ActionRegistry::Register<RoomTypeChange>("RoomTypeChange");
  ActionRegistry::Register<SimpleEventCompleteCheck>("SimpleEventCompleteCheck");
  ActionRegistry::Register<FSMHideFade>("FSMHideFade");
  ActionRegistry::Register<SetToolToPlayer>("SetToolToPlayer");
}

}  // namespace scenarios
