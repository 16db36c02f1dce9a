#pragma once

#include <memory>

#include "core/di/container.h"
#include "online/statistics/stats_params.h"
#include "scenarios/actions/switch_actions.h"

namespace scenarios {

// An interface control switched at the tutorial's end only while the season's window is on; otherwise the
// control stays as it was. Finishes at once.
class SetSeasonButtonAfterTutorial : public SetGuiControlState {
 public:
  // The season comes from a scene object that a scene may lack: looked up on entry.
  std::shared_ptr<core::di::Container> Container;

  void OnDerivedEnter() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// The milestone record as the templates write it.
struct TutorialMilestoneParams {
  online::StatsParams Params;

  void DeclareFields(engine::FieldSink& f);
};

// Reports a tutorial milestone (each goes out once per player) and finishes.
class AnalyticsTutorialProgressMilestone : public ScenarioBaseAction {
 public:
  TutorialMilestoneParams StatsParams;

  std::shared_ptr<core::di::Container> Container;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

}  // namespace scenarios
