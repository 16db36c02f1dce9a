#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "domain/progress/quest.h"
#include "domain/world/interactive_object_id.h"

namespace progress {

// The quest log as the quest-script commands and the collectables' spawning use it. The quest log model
// implements it and is registered under it.
class IQuestsModel {
 public:
  virtual ~IQuestsModel() = default;

  // Raised after any change of the log, the collect counts that follow the inventory included.
  virtual engine::Event<>& QuestModelChanged() = 0;
  // Raised with the quest that has just become the marked one.
  virtual engine::Event<std::shared_ptr<IQuest>>& MarkedQuestChanged() = 0;
  // The marked quest (the one the map and the help arrow point at), or null.
  virtual std::shared_ptr<IQuest> GetMarkedQuest() = 0;
  // The quest with that id, or null.
  virtual std::shared_ptr<IQuest> GetQuestById(const std::string& id) = 0;
  // Each stores a new quest under its id, replacing one with that id; `marked` makes it the marked quest.
  virtual void AddNewCollectibleQuest(const std::string& id, const std::string& questTitle,
                                      const std::string& questDesc, world::InteractiveObjectID interactiveObjectID,
                                      const std::vector<std::shared_ptr<CollectibleParam>>& toCollect, bool marked) = 0;
  // The cooldown is kept as given; its TimeQuestStart becomes now.
  virtual void AddNewCooldownQuest(const std::string& id, const std::string& questTitle, const std::string& questDesc,
                                   world::InteractiveObjectID interactiveObjectID,
                                   std::shared_ptr<CooldownParam> cooldownParam, bool marked) = 0;
  virtual void AddNewTextQuest(const std::string& id, const std::string& questTitle, const std::string& questDesc,
                               world::InteractiveObjectID interactiveObjectID, bool marked) = 0;
  // Nothing for an id the log does not hold.
  virtual void RemoveQuest(const std::string& id) = 0;

  // Every quest of the log, in the log's order.
  virtual std::vector<std::shared_ptr<IQuest>> Quests() = 0;
  // Some quest in status Collecting asks for an item of the collectable group of that name.
  virtual bool CheckIfAnyQuestsRequires(const std::string& groupName) = 0;
  // The first marked quest of type Collect asks for that group and has not collected enough of it yet.
  virtual bool CheckIfMarkedQuestsRequiresAndNotCollected(const std::string& groupName) = 0;
};

}  // namespace progress
