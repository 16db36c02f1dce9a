#pragma once

#include <memory>
#include <string>
#include <vector>

#include "domain/scenarios/quest_scenario.h"
#include "scenarios/quest_scenario_chain.h"

namespace scenarios {

// The new-year chain around the attic's Christmas tree: the tree is shown, a message and a quest lead the
// player to it, then three times a dialogue, the upgrade window and a collect quest lead through one level
// of the tree's upgrade; at the end the reward is paid, the tree is hidden and the chain waits for a fixed
// date. Its lines, targets and reward are the saved record's.
class NewYearQuestChain final : public QuestScenarioChain {
 public:
  static constexpr const char* kId = "NewYearQuest";
  static constexpr world::InteractiveObjectID kTree = world::InteractiveObjectID::UP_Attic_ChristmasTree;
  static constexpr progress::LocationUpgradeID kTreeUpgrade = progress::LocationUpgradeID::UP_Attic_ChristmasTree;

  explicit NewYearQuestChain(std::shared_ptr<NewYearQuest> quest);

  // The 39 commands and one per dialogue line of the four dialogues, appended; then Execute.
  void Initilize() override;

 protected:
  // The tree's upgrade ends at its last level, complete.
  void ExtraAbortOperations() override;

 private:
  using CommandPtr = commands::CommandsFactory::CommandPtr;

  void Add(CommandPtr command) { _actions.push_back(std::move(command)); }
  void AddDialogue(const std::vector<ui::DialogData>& lines);
  // One level of the tree's upgrade: the window, the collect quest, the wait for the start, the waiting
  // text, the wait for the end, the finished text, then the message until the level is done.
  void AddUpgradeStage(const std::vector<std::shared_ptr<progress::CollectibleParam>>& targets,
                       std::size_t firstDescription, std::size_t message, progress::LocationUpgradeState levelDone);
  std::shared_ptr<progress::Message> MessageOf(std::size_t index) const;
  // An entry the saved record may lack: the empty key then, with an error line.
  const std::string& Description(std::size_t index) const;
  const std::string& Entry(const std::vector<std::string>& list, std::size_t index, const char* name) const;

  std::shared_ptr<NewYearQuest> quest_;
};

}  // namespace scenarios
