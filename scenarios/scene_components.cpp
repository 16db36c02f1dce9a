/*
 * Ties each component type to the name string that scene and template files use for it, so
 * changing a string breaks files that hold it.
 */
#include "scenarios/scene_components.h"

#include "engine/component_registry.h"
#include "scenarios/quest_scenario_object.h"
#include "scenarios/tutorial/help_arrow_view.h"

namespace scenarios {

void RegisterSceneComponents() {
  engine::ComponentRegistry::Register<QuestScenarioObject>("QuestScenarioObject");
  engine::ComponentRegistry::Register<HelpArrowView>("HelpArrowView");
  engine::ComponentRegistry::Register<TutorialPointer>("TutorialPointer");
}

}  // namespace scenarios
