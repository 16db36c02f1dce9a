/*
 * Tests the new-year chain's design data in order and stops at the first failure, so `error` holds
 * one reason and stays untouched on success.
 */
#include "app/definitions/quest_scenario_db.h"

namespace app {

bool QuestScenarioDB::Check(std::string& error) const {
  if (!NewYearQuest) {
    error = "NewYearQuest is null";
    return false;
  }
  // A lower bound only: 5 messages pass, 3 fail.
  if (NewYearQuest->Messages.size() < kNewYearMessages) {
    error = "NewYearQuest has " + std::to_string(NewYearQuest->Messages.size()) + " Messages, " +
            std::to_string(kNewYearMessages) + " are needed";
    return false;
  }
  if (NewYearQuest->QuestDescriptions.size() < kNewYearQuestDescriptions) {
    error = "NewYearQuest has " + std::to_string(NewYearQuest->QuestDescriptions.size()) + " QuestDescriptions, " +
            std::to_string(kNewYearQuestDescriptions) + " are needed";
    return false;
  }
  return true;
}

}  // namespace app
