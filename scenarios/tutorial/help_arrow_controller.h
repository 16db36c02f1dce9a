#pragma once

#include <memory>

#include "core/di/injectable.h"
#include "scenarios/i_help_arrow_controller.h"
#include "world/i_interactive_objects_manager.h"

namespace scenarios {

// Decides whether the help arrow is shown and where it points: at the chosen object in the loaded location,
// or at the teleporter towards the location it stands in. The wish and the target outlive scene changes;
// each scene's registrations search again, so the arrow comes back without a further call.
class HelpArrowController : public core::di::Injectable, public IHelpArrowController, public core::di::IDependent {
 public:
  std::shared_ptr<world::IInteractiveObjectsManager> InteractiveObjectsManager;

  void OnInjected() override;
  void OnDispose() override;

  engine::Event<>& OnEnableChanged() override { return onEnableChanged_; }
  bool IsArrowEnabled() const override { return _arrowShouldShown; }
  glm::vec3 ArrowTarget() const override { return _calculatedTarget; }
  void EnableArrow(world::InteractiveObjectID interactiveObject) override;
  void DisableArrow() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("InteractiveObjectsManager", InteractiveObjectsManager);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  void ResearchTargets();

  engine::Event<> onEnableChanged_;
  world::InteractiveObjectID _interactiveObjectIDSelected{};
  bool _arrowEnabled = false;
  bool _arrowShouldShown = false;
  glm::vec3 _calculatedTarget{0.f};
  engine::Event<>::Handler researchHandler_;
};

}  // namespace scenarios
