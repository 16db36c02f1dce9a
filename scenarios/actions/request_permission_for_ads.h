#pragma once

#include <memory>

#include "app/state/save_controller.h"
#include "domain/ui/i_allert_helper.h"
#include "scenarios/scenario_base_action.h"

namespace scenarios {

// Turns the advertisement button on and asks for the storage permission the videos need: an explaining
// alert, the system's question, and once more after a refusal; then finishes, whatever the answer. A second
// refusal stores the preference "PermissionAlwaysDenied" (1: refused for good, -1 otherwise). An answer or
// alert close that comes after the state was left reaches nothing.
class RequestPermissionForAds : public ScenarioBaseAction {
 public:
  static constexpr const char* kPermissionAlwaysDenied = "PermissionAlwaysDenied";

  std::shared_ptr<ui::IAllertHelper> AllertHelper;
  std::shared_ptr<app::ISaveController> SaveController;

  void OnDerivedEnter() override;
  void OnDerivedExit() override { alive_.reset(); }
  void OnDerivedRelease() override { alive_.reset(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  // Shows the alert of that key; its close asks the system, whose answer goes to `answered`.
  void AskAfterAlert(const char* key, void (RequestPermissionForAds::*answered)(bool, bool));
  void OnFirstAnswer(bool granted, bool neverAskAgain);
  void OnSecondAnswer(bool granted, bool neverAskAgain);
  // A callback that runs only while this entry is current.
  template <class F>
  auto WhileEntered(F f);

  std::shared_ptr<int> alive_;
};

}  // namespace scenarios
