#pragma once

#include <memory>
#include <string>

#include "progress/i_quests_model.h"
#include "scenarios/commands/commands_factory.h"
#include "scenarios/i_help_arrow_controller.h"
#include "scenarios/waits/quest_person_tap.h"
#include "scenarios/waits/simple_waits.h"

namespace scenarios {

// Waits until every collect target of the quest is met and the player then taps the quest's person: while
// met, the person is tappable and the help arrow points at it, and the replica shows once per entry; while
// not, neither. The arrow is left as it is when the wait ends (the HUD points it anew).
class WaitForCollectibleQuestPass : public ListeningScenarioAction {
 public:
  std::string QuestId;
  world::InteractiveObjectID DialogInteractiveObjectID{};
  bool WithPhone = false;
  std::string Replica;

  std::shared_ptr<progress::IQuestsModel> QuestsModel;
  std::shared_ptr<world::IInteractiveObjectsManager> InteractiveObjectsManager;
  std::shared_ptr<IHelpArrowController> HelpArrowController;
  std::shared_ptr<commands::CommandsFactory> CommandsFactory;

  void OnDerivedEnter() override;
  void OnDerivedExit() override { ReleaseAll(); }
  void OnDerivedRelease() override { ReleaseAll(); }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void Test();
  void OnNpcClicked();
  void ReleaseAll() {
    tap_.Release();
    subscriptions_.Release();
  }

  bool _dialogNotShowed = true;
  // The tap listener alone, as it comes and goes with the counts.
  QuestPersonTap tap_;
  // The replica's command, owned here: nobody waits for its end.
  commands::CommandsFactory::CommandPtr replica_;
};

}  // namespace scenarios
