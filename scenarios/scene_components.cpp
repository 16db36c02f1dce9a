#include "scenarios/scene_components.h"

#include "engine/component_registry.h"
#include "scenarios/quest_scenario_object.h"

namespace scenarios {

void RegisterSceneComponents() { engine::ComponentRegistry::Register<QuestScenarioObject>("QuestScenarioObject"); }

}  // namespace scenarios
