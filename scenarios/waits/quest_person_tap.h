#pragma once

#include <memory>

#include "domain/progress/quest.h"
#include "scenarios/actions/action_subscriptions.h"

namespace scenarios {

// The tap listener a quest wait keeps on its quest's person while the quest's targets are collected. It
// remembers the object it is on, so a quest that moved to another person, or went away, takes it off
// exactly there and no dead listener is left first on any object.
class QuestPersonTap {
 public:
  // Every collect target of the quest has at least what it needs.
  static bool AllCollected(const progress::IQuest& quest);

  // Listens on `person`; a listener on another person comes off first, one already there stays.
  void Hold(const std::shared_ptr<world::IInteractiveObjectsManager>& objects, world::InteractiveObjectID person,
            world::IInteractiveObjectsManager::ClickHandler handler);
  void Release() { tap_.Release(); }
  bool Held() const { return !tap_.Empty(); }
  // The object the listener is on (meaningful while held).
  world::InteractiveObjectID Person() const { return person_; }

 private:
  ActionSubscriptions tap_;
  world::InteractiveObjectID person_{};
};

}  // namespace scenarios
