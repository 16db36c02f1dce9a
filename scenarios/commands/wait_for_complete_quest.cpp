/*
 * Keeps a tap listener on a quest's person in step with the quest's collected amounts. Execute
 * validates the quest, subscribes Check to the model's change event and runs it once; later
 * changes run it again and add, move or remove the listener. _listeningOn remembers which object
 * holds it. A tap drops both subscriptions through Undo and then raises done.
 */
#include "scenarios/commands/wait_for_complete_quest.h"

#include <algorithm>

#include "app/time/injected.h"
#include "engine/log.h"

namespace scenarios::commands {

WaitForCompleteQuest::WaitForCompleteQuest(std::string id) : _id(std::move(id)) {}

void WaitForCompleteQuest::Execute() {
  progress::IQuestsModel& quests = app::Injected(QuestsModel, "WaitForCompleteQuest", "QuestsModel");
  const std::shared_ptr<progress::IQuest> quest = quests.GetQuestById(_id);
  if (!quest) {
    engine::Log::Error("[WaitForCompleteQuest] Cant find quest with id = " + _id);
    return;
  }
  if (quest->GetQuestType() != progress::QuestType::Collect) {
    engine::Log::Error("[WaitForCompleteQuest] Tried to wait collectible quest, but quest type is not collectible. " +
                       _id);
    return;
  }
  quests.QuestModelChanged().Subscribe(CheckHandler());
  // The event reports only later changes, so targets that are already met need this first check.
  Check();
}

void WaitForCompleteQuest::Check() {
  const std::shared_ptr<progress::IQuest> quest = QuestsModel->GetQuestById(_id);
  // When the quest has left the model the listener stays where it was; StopListening can still
  // remove it through _listeningOn.
  if (!quest) return;
  world::IInteractiveObjectsManager& objects =
      app::Injected(InteractiveObjectsManager, "WaitForCompleteQuest", "InteractiveObjectsManager");
  const auto& targets = quest->GetCollectibleParams();
  // A null target counts as met, and so does an empty list. Holding 3 of 5 gives false; 5 of 5 or
  // 6 of 5 gives true.
  const bool collected = std::ranges::all_of(
      targets, [](const auto& target) { return !target || target->Collected >= target->NeedToCollect; });
  const world::InteractiveObjectID person = quest->GetInteractiveObjectID();
  if (collected) {
    // The quest may name another person than at the last check, and the old id is lost once
    // _listeningOn is overwritten.
    if (_listeningOn && *_listeningOn != person) objects.UnsubscribeClickListener(*_listeningOn, TapHandler());
    objects.SubscribeClickListener(person, TapHandler());
    _listeningOn = person;
  } else {
    if (_listeningOn && *_listeningOn != person) objects.UnsubscribeClickListener(*_listeningOn, TapHandler());
    objects.UnsubscribeClickListener(person, TapHandler());
    _listeningOn.reset();
  }
}

void WaitForCompleteQuest::OnTap() {
  Undo();
  RaiseDone();
}

void WaitForCompleteQuest::Undo() {
  app::Injected(QuestsModel, "WaitForCompleteQuest", "QuestsModel").QuestModelChanged().Unsubscribe(CheckHandler());
  StopListening();
}

void WaitForCompleteQuest::StopListening() {
  world::IInteractiveObjectsManager& objects =
      app::Injected(InteractiveObjectsManager, "WaitForCompleteQuest", "InteractiveObjectsManager");
  if (_listeningOn) {
    objects.UnsubscribeClickListener(*_listeningOn, TapHandler());
    _listeningOn.reset();
  } else if (const std::shared_ptr<progress::IQuest> quest = QuestsModel->GetQuestById(_id)) {
    objects.UnsubscribeClickListener(quest->GetInteractiveObjectID(), TapHandler());
  }
}

void WaitForCompleteQuest::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestsModel", QuestsModel);
  d("InteractiveObjectsManager", InteractiveObjectsManager);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
