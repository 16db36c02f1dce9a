#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "domain/app/collectible_flags.h"
#include "domain/progress/location_states.h"
#include "scenarios/actions/listening_scenario_action.h"
#include "scenarios/waits/quest_person_tap.h"

namespace progress {
class ILocationUpgradesModel;
class IQuestsModel;
class UnlocksModel;
}  // namespace progress

namespace scenarios {

// Waits for an unlock or upgrade to start at the person of quest `QuestID`. While the quest's targets are
// collected, a tap on that person is forwarded as a tap from the heroine's own position, so the player
// reaches the offer without walking there.
class StartAtQuestPersonWait : public ListeningScenarioAction {
 public:
  std::string QuestID;

  std::shared_ptr<progress::IQuestsModel> QuestsModel;
  std::shared_ptr<world::IInteractiveObjectsManager> InteractiveObjectsManager;

  void OnDerivedExit() override { ReleaseAll(); }
  void OnDerivedRelease() override { ReleaseAll(); }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

  // Listens to the quest log (the start event is the descendant's) and tests the quest once.
  void ListenToQuest();
  void Started() {
    ReleaseAll();
    Finish();
  }

 private:
  void TestQuest();
  void OnPersonTapped();
  void ReleaseAll() {
    tap_.Release();
    subscriptions_.Release();
  }

  QuestPersonTap tap_;
};

// Done on entry unless the unlock is Available; otherwise at its UnlockStarted.
class WaitForUnlockStart : public StartAtQuestPersonWait {
 public:
  app::UnlockID UnlockID{};

  std::shared_ptr<progress::UnlocksModel> UnlocksModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// Done on entry when the upgrade is at `LocationUpgradeLevel`, or one below and no longer Ready (the step
// to it is under way); otherwise at the start of a step that leads there.
class WaitForLocationUpgradeStart : public StartAtQuestPersonWait {
 public:
  progress::LocationUpgradeID LocationUpgradeID{};
  std::int32_t LocationUpgradeLevel = 0;

  std::shared_ptr<progress::ILocationUpgradesModel> LocationUpgradesModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

}  // namespace scenarios
