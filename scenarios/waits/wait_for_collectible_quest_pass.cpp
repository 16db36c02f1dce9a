/*
 * Holds the scenario until a collect quest's targets are met and its person is tapped. Entry
 * rejects a missing quest or one of another type, then subscribes to quest changes and runs
 * Test(), which sets the tap listener, arrow and replica to match the current counts. The tap
 * handler looks at the quest once more before it releases both listeners and finishes.
 */
#include "scenarios/waits/wait_for_collectible_quest_pass.h"

#include "engine/field_binder.h"
#include "engine/log.h"
#include "scenarios/commands/i_command.h"
#include "scenarios/enum_field_names.h"

namespace scenarios {

void WaitForCollectibleQuestPass::DeclareFields(engine::FieldSink& f) {
  f("QuestId", QuestId);
  f("DialogInteractiveObjectID", DialogInteractiveObjectID, EnumFieldNames<world::InteractiveObjectID>());
  f("WithPhone", WithPhone);
  f("Replica", Replica);
  ListeningScenarioAction::DeclareFields(f);
}

void WaitForCollectibleQuestPass::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestsModel", QuestsModel);
  d("InteractiveObjectsManager", InteractiveObjectsManager);
  d("HelpArrowController", HelpArrowController);
  d("CommandsFactory", CommandsFactory);
  ListeningScenarioAction::DeclareDependencies(d);
}

void WaitForCollectibleQuestPass::OnDerivedEnter() {
  // Reset on entry, so that the same action entered again can show its replica again.
  _dialogNotShowed = true;
  auto quest = QuestsModel ? QuestsModel->GetQuestById(QuestId) : nullptr;
  if (!quest) {
    engine::Log::Error("[OnDerivedEnter] Cant find quest with id = " + QuestId);
    return Finish();
  }
  if (quest->GetQuestType() != progress::QuestType::Collect) {
    engine::Log::Error("[OnDerivedEnter] Tried to wait collectible quest, but quest type is not collectible. " +
                       QuestId);
    // Both early exits log and finish before anything is subscribed, so a wrongly configured quest
    // does not hold up the scenario.
    return Finish();
  }
  subscriptions_.Listen(QuestsModel, QuestsModel->QuestModelChanged(), [this] { Test(); });
  Test();
}

void WaitForCollectibleQuestPass::Test() {
  auto quest = QuestsModel->GetQuestById(QuestId);
  if (!quest) return;
  if (!QuestPersonTap::AllCollected(*quest)) {
    // Counts can fall again after having been met, for example when items are spent, so the tap
    // and the arrow are withdrawn here.
    tap_.Release();
    if (HelpArrowController) HelpArrowController->DisableArrow();
    return;
  }
  const world::InteractiveObjectID person = quest->GetInteractiveObjectID();
  // One listener at a time, on the person of now (a person changed meanwhile loses the old one).
  tap_.Hold(InteractiveObjectsManager, person, [this] { OnNpcClicked(); });
  if (HelpArrowController) HelpArrowController->EnableArrow(person);
  if (_dialogNotShowed && !Replica.empty() && CommandsFactory) {
    // Cleared before the command runs, so a quest change raised during Execute() cannot show the
    // replica a second time.
    _dialogNotShowed = false;
    replica_ = CommandsFactory->ShowDialogCommand(Replica, false, WithPhone, DialogInteractiveObjectID);
    if (replica_) replica_->Execute();
  }
}

void WaitForCollectibleQuestPass::OnNpcClicked() {
  auto quest = QuestsModel ? QuestsModel->GetQuestById(QuestId) : nullptr;
  if (!quest) {
    engine::Log::Error("[NpcClicked] Cant find quest with id = " + QuestId);
    ReleaseAll();
    return Finish();
  }
  // A tap that comes when the targets are no longer met is ignored, and the listeners stay for a
  // later one.
  if (!QuestPersonTap::AllCollected(*quest)) return;
  // Listeners go first, so nothing can call back into this wait once it has finished.
  ReleaseAll();
  Finish();
}

}  // namespace scenarios
