#include "progress/scene_components.h"

#include "engine/component_registry.h"
#include "progress/season_consumables_resume.h"
#include "progress/seasons_manager.h"
#include "progress/subseasons_manager.h"

namespace progress {

void RegisterSceneComponents() {
  engine::ComponentRegistry::Register<SeasonsManager>("SeasonsManager");
  engine::ComponentRegistry::Register<SubseasonsManager>("SubseasonsManager");
  engine::ComponentRegistry::Register<SeasonConsumablesResume>("SeasonConsumablesResume");
}

}  // namespace progress
