/*
 * Lets code that reads the quest log run in a test without the real log behind it. Mark stores the
 * new quest before it raises the event, so a listener that asks for the marked quest gets the one
 * it was just told of. The calls that add or remove quests do nothing and raise nothing.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "progress/i_quests_model.h"
#include "domain/progress/quest.h"

namespace progress::testing {

// The quest log as its readers see it: one marked quest (or none), its two events, no other quests.
class FakeQuestsModel final : public IQuestsModel {
 public:
  using ID = world::InteractiveObjectID;

  // Assigning this directly, null included, changes the marked quest without telling the
  // listeners.
  std::shared_ptr<Quest> marked;
  // Mark does not raise this one; a test that needs it raises it itself.
  engine::Event<> changed;
  engine::Event<std::shared_ptr<IQuest>> markedChanged;

  // Marks a new quest at `target` and says so.
  void Mark(ID target) {
    marked = std::make_shared<Quest>();
    marked->InteractiveObjectID = target;
    markedChanged.Raise(marked);
  }

  engine::Event<>& QuestModelChanged() override { return changed; }
  engine::Event<std::shared_ptr<IQuest>>& MarkedQuestChanged() override { return markedChanged; }
  std::shared_ptr<IQuest> GetMarkedQuest() override { return marked; }
  std::shared_ptr<IQuest> GetQuestById(const std::string&) override { return nullptr; }
  void AddNewCollectibleQuest(const std::string&, const std::string&, const std::string&, ID,
                              const std::vector<std::shared_ptr<CollectibleParam>>&, bool) override {}
  void AddNewCooldownQuest(const std::string&, const std::string&, const std::string&, ID,
                           std::shared_ptr<CooldownParam>, bool) override {}
  void AddNewTextQuest(const std::string&, const std::string&, const std::string&, ID, bool) override {}
  void RemoveQuest(const std::string&) override {}
  std::vector<std::shared_ptr<IQuest>> Quests() override { return {}; }
  bool CheckIfAnyQuestsRequires(const std::string&) override { return false; }
  bool CheckIfMarkedQuestsRequiresAndNotCollected(const std::string&) override { return false; }
};

}  // namespace progress::testing
