#pragma once

#include <memory>
#include <string>

#include "app/state/save_controller.h"
#include "domain/app/collectible_flags.h"
#include "domain/ui/gui_control_id.h"
#include "scenarios/scenario_base_action.h"
#include "world/i_interactive_objects_manager.h"

namespace app {
class PlayerModel;
}
namespace attic {
class AtticModel;
}
namespace progress {
class UnlocksModel;
}
namespace ui {
class GuiControlsManager;
}

namespace scenarios {

// The actions that switch something once and finish at once.

// An interface control on or off; the manager keeps the state.
class SetGuiControlState : public ScenarioBaseAction {
 public:
  ui::GuiControlID GuiControlID{};
  bool ControlState = false;

  std::shared_ptr<ui::GuiControlsManager> GuiControlsManager;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

class SetInteractiveObjectState : public ScenarioBaseAction {
 public:
  world::InteractiveObjectID InteractiveObjectID{};
  bool SetActive = false;

  std::shared_ptr<world::IInteractiveObjectsManager> InteractiveObjectsManager;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// A tap on the object as if the player made it (from where the heroine stands when IgnoreDistance).
class ForceInteractiveObjectClick : public ScenarioBaseAction {
 public:
  world::InteractiveObjectID InteractiveObjectID{};
  bool IgnoreDistance = false;

  std::shared_ptr<world::IInteractiveObjectsManager> InteractiveObjectsManager;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

class FinishTutorial : public ScenarioBaseAction {
 public:
  std::shared_ptr<app::PlayerModel> PlayerModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
};

class EnableRegularWeatherChange : public ScenarioBaseAction {
 public:
  std::shared_ptr<app::ISaveController> SaveController;

  void OnDerivedEnter() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
};

class ForceCompleteUnlock : public ScenarioBaseAction {
 public:
  app::UnlockID UnlockID{};

  std::shared_ptr<progress::UnlocksModel> UnlocksModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

class UpgradeAtticToNextLevel : public ScenarioBaseAction {
 public:
  std::shared_ptr<attic::AtticModel> AtticModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// Starts (or resumes) another scenario; its machine begins in the next frame, inside no other entry.
class GiveScenarioToPlayer : public ScenarioBaseAction {
 public:
  std::string ScenarioName;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace scenarios
