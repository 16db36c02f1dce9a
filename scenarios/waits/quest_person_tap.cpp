/*
 * Keeps at most one tap listener, together with the person it belongs to.
 */
#include "scenarios/waits/quest_person_tap.h"

#include <utility>

namespace scenarios {

bool QuestPersonTap::AllCollected(const progress::IQuest& quest) {
  // Null targets are skipped, and a quest without targets counts as collected.
  for (const auto& target : quest.GetCollectibleParams())
    if (target && target->Collected < target->NeedToCollect) return false;
  return true;
}

void QuestPersonTap::Hold(const std::shared_ptr<world::IInteractiveObjectsManager>& objects,
                          world::InteractiveObjectID person, world::IInteractiveObjectsManager::ClickHandler handler) {
  // For the same person the new handler is dropped.
  if (Held() && person_ == person) return;
  tap_.Release();
  person_ = person;
  tap_.ListenTap(objects, person, std::move(handler));
}

}  // namespace scenarios
