/*
 * Registers the season managers, the resume relay and the season and rating views with the
 * engine's component registry, each under a text equal to its class name.
 */
#include "progress/scene_components.h"

#include "engine/component_registry.h"
#include "progress/ratings/rating_profile_view.h"
#include "progress/ratings/rating_season_view.h"
#include "progress/ratings/season_panels.h"
#include "progress/season_consumables_resume.h"
#include "progress/seasons_manager.h"
#include "progress/subseasons_manager.h"

namespace progress {

void RegisterSceneComponents() {
  // The text and the template argument are independent, so renaming a class leaves its registered
  // name unchanged and the compiler does not check that the two agree.
  engine::ComponentRegistry::Register<SeasonsManager>("SeasonsManager");
  engine::ComponentRegistry::Register<SubseasonsManager>("SubseasonsManager");
  // Only the relay is a scene component; the consumables model it calls on resume lives in the
  // container and is not registered here.
  engine::ComponentRegistry::Register<SeasonConsumablesResume>("SeasonConsumablesResume");
  engine::ComponentRegistry::Register<ActiveSeasonView>("ActiveSeasonView");
  engine::ComponentRegistry::Register<NotActiveSeasonView>("NotActiveSeasonView");
  engine::ComponentRegistry::Register<UnavailableView>("UnavailableView");
  engine::ComponentRegistry::Register<LeagueInfoView>("LeagueInfoView");
  engine::ComponentRegistry::Register<SeasonInfoView>("SeasonInfoView");
  engine::ComponentRegistry::Register<SubseasonsInfoView>("SubseasonsInfoView");
  engine::ComponentRegistry::Register<SeasonsInfoView>("SeasonsInfoView");
  engine::ComponentRegistry::Register<RatingInfoView>("RatingInfoView");
  engine::ComponentRegistry::Register<RatingTable>("RatingTable");
  engine::ComponentRegistry::Register<RatingSeasonView>("RatingSeasonView");
  engine::ComponentRegistry::Register<RatingProfileView>("RatingProfileView");
}

}  // namespace progress
