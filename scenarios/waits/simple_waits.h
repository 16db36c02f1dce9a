/*
 * Declares scenario actions that each wait for one thing and then let the scenario go on. They
 * share one shape: public settings, the injected object that raises the event, and an
 * OnDerivedEnter that starts listening. The subscriptions themselves live in the
 * ListeningScenarioAction base, so these classes hold no listening state of their own.
 */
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
#include "scenarios/actions/listening_scenario_action.h"

namespace progress {
class LocationUpgradesModel;
class UnlocksModel;
}  // namespace progress
namespace world {
class VideoCamera;
}

namespace scenarios {

// Ends at a tap on the configured object, heard through the manager from the moment of entry.
class WaitForNpcClick : public ListeningScenarioAction {
 public:
  world::InteractiveObjectID InteractiveObjectID{};

  std::shared_ptr<world::IInteractiveObjectsManager> InteractiveObjectsManager;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// A teleport that completes into the location; being there already does not count.
class WaitForSceneEnter : public ListeningScenarioAction {
 public:
  app::Teleport SceneToWait{};

  std::shared_ptr<app::ISceneManager> SceneManager;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// Ends when the camera raises VideoFinished; it has no settings, so it declares dependencies only.
class WaitForVideoFinished : public ListeningScenarioAction {
 public:
  engine::Ref<world::VideoCamera> VideoCamera;

  void OnDerivedEnter() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// QuantityMin <= held pieces of the item <= QuantityMax, tested on entry and on every inventory change.
class WaitForPlayerItemInRange : public ListeningScenarioAction {
 public:
  std::string ItemName;
  // With both bounds left at 0, the wait ends only when none of the item is held.
  std::int32_t QuantityMin = 0;
  std::int32_t QuantityMax = 0;

  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  // Needs a non-null PlayerItemsModel, which OnDerivedEnter checks before the first call and
  // before subscribing.
  void Test();
};

// Ends at once if the unlock is already complete, otherwise at the completion event that carries
// its id.
class WaitForUnlockComplete : public ListeningScenarioAction {
 public:
  app::UnlockID UnlockID{};

  std::shared_ptr<progress::UnlocksModel> UnlocksModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// Ends when the upgrade stands at the wanted level or above, whether on entry or after a later
// completion.
class WaitForLocationUpgradeComplete : public ListeningScenarioAction {
 public:
  progress::LocationUpgradeID LocationUpgradeID{};
  std::int32_t LocationUpgradeLevel = 0;

  std::shared_ptr<progress::LocationUpgradesModel> LocationUpgradesModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  // Reads the level afresh at each call and needs a non-null LocationUpgradesModel.
  bool Reached() const;
};

}  // namespace scenarios
