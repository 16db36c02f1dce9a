/*
 * Keeps scenario saves in the game state's own map, keyed by scenario name. The game state pointer
 * is taken once at injection; while it is null, reads see an empty map and writes store nothing.
 */
#include "scenarios/quest_scenario_save_model.h"

#include <utility>

#include "engine/log.h"

namespace scenarios {

void QuestScenarioSaveModel::OnInjected() { _gameState = SaveController ? SaveController->GetGameState() : nullptr; }

const ScenarioSaves& QuestScenarioSaveModel::GetAllSaves() const {
  static const ScenarioSaves kNone;
  return _gameState ? _gameState->ScenarioSaves : kNone;
}

void QuestScenarioSaveModel::SaveScenarioProgress(std::shared_ptr<ScenarioSave> save) {
  if (!save) return;
  if (!_gameState) {
    engine::Log::Error("[QuestScenarioSaveModel] no game state to save scenario progress in");
    return;
  }
  // The name is copied out before the save is moved into the map.
  const std::string name = save->ScenarioName.value_or("");
  _gameState->ScenarioSaves.erase(name);
  _gameState->ScenarioSaves.insert_or_assign(name, std::move(save));
}

void QuestScenarioSaveModel::RemoveSave(const std::string& scenarioName) {
  if (_gameState) _gameState->ScenarioSaves.erase(scenarioName);
}

}  // namespace scenarios
