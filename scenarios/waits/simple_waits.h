#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/models/player_items_model.h"
#include "app/scenes/scene_manager.h"
#include "app/state/teleport.h"
#include "domain/app/collectible_flags.h"
#include "domain/progress/location_states.h"
#include "engine/object.h"
#include "scenarios/actions/action_subscriptions.h"
#include "scenarios/scenario_base_action.h"

namespace progress {
class LocationUpgradesModel;
class UnlocksModel;
}  // namespace progress
namespace world {
class VideoCamera;
}

namespace scenarios {

// A wait: on entry it takes what it listens to (and may find its goal reached at once); once the goal holds
// it lets go of everything and finishes; a state exit or a teardown lets go too.
class ScenarioWaitAction : public ScenarioBaseAction {
 public:
  void OnDerivedExit() override { subscriptions_.Release(); }
  void OnDerivedRelease() override { subscriptions_.Release(); }

 protected:
  void Done() {
    subscriptions_.Release();
    Finish();
  }
  ActionSubscriptions subscriptions_;
};

class WaitForNpcClick : public ScenarioWaitAction {
 public:
  world::InteractiveObjectID InteractiveObjectID{};

  std::shared_ptr<world::IInteractiveObjectsManager> InteractiveObjectsManager;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// A teleport that completes into the location; being there already does not count.
class WaitForSceneEnter : public ScenarioWaitAction {
 public:
  app::Teleport SceneToWait{};

  std::shared_ptr<app::ISceneManager> SceneManager;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

class WaitForVideoFinished : public ScenarioWaitAction {
 public:
  engine::Ref<world::VideoCamera> VideoCamera;

  void OnDerivedEnter() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// QuantityMin <= held pieces of the item <= QuantityMax, tested on entry and on every inventory change.
class WaitForPlayerItemInRange : public ScenarioWaitAction {
 public:
  std::string ItemName;
  std::int32_t QuantityMin = 0;
  std::int32_t QuantityMax = 0;

  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void Test();
};

class WaitForUnlockComplete : public ScenarioWaitAction {
 public:
  app::UnlockID UnlockID{};

  std::shared_ptr<progress::UnlocksModel> UnlocksModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

class WaitForLocationUpgradeComplete : public ScenarioWaitAction {
 public:
  progress::LocationUpgradeID LocationUpgradeID{};
  std::int32_t LocationUpgradeLevel = 0;

  std::shared_ptr<progress::LocationUpgradesModel> LocationUpgradesModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  bool Reached() const;
};

}  // namespace scenarios
