/*
 * Both actions declare only the container and look up the service they need on entry, so a scene
 * without that service costs a warning and not a stalled scenario. They finish within the same
 * call, whether or not the lookup succeeds.
 */
#include "scenarios/actions/tutorial_progress_actions.h"

#include "engine/field_binder.h"
#include "engine/log.h"
#include "online/statistics/tutorial_progress_stats_gatherer.h"
#include "progress/i_seasons_manager.h"
#include "scenarios/enum_field_names.h"

namespace scenarios {

void SetSeasonButtonAfterTutorial::DeclareDependencies(core::di::DependencySink& d) {
  d("Container", Container);
  SetGuiControlState::DeclareDependencies(d);
}

void SetSeasonButtonAfterTutorial::OnDerivedEnter() {
  auto seasons = Container ? Container->TryResolve<progress::ISeasonsManager>() : nullptr;
  if (!seasons) engine::Log::Warning("[SetSeasonButtonAfterTutorial] No seasons manager: the control stays as it is");
  // The base's entry switches the control and calls Finish itself, so this path must return;
  // falling through would finish the action twice. A closed season takes the path below without a
  // warning.
  if (seasons && seasons->IsSeasonOpen()) return SetGuiControlState::OnDerivedEnter();
  Finish();
}

// This struct is a nested record and no action, so there is no base version to call.
void TutorialMilestoneParams::DeclareFields(engine::FieldSink& f) {
  f("Group", Params.Group, EnumFieldNames<online::StatsGroup>());
  f("Event", Params.Event, EnumFieldNames<online::StatsEvents>());
  f("Milestone", Params.Milestone);
  f("Postfix", Params.Postfix, EnumFieldNames<online::StatsPostfix>());
}

void AnalyticsTutorialProgressMilestone::DeclareFields(engine::FieldSink& f) {
  f("StatsParams", StatsParams);
  ScenarioBaseAction::DeclareFields(f);
}

void AnalyticsTutorialProgressMilestone::DeclareDependencies(core::di::DependencySink& d) {
  d("Container", Container);
  ScenarioBaseAction::DeclareDependencies(d);
}

void AnalyticsTutorialProgressMilestone::OnDerivedEnter() {
  auto gatherer = Container ? Container->TryResolve<online::TutorialProgressStatsGatherer>() : nullptr;
  if (gatherer) {
    gatherer->SendTutorialMilestoneEvent(StatsParams.Params);
  } else {
    // The milestone is named in the log only; it is not kept for a later try.
    engine::Log::Warning("[AnalyticsTutorialProgressMilestone] No tutorial milestone gatherer: " +
                         StatsParams.Params.FullParameter() + " is not sent");
  }
  Finish();
}

}  // namespace scenarios
