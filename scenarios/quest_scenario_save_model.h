#pragma once

#include <memory>
#include <string>

#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "core/ordered_map.h"
#include "domain/scenarios/scenario_save.h"

namespace scenarios {

using ScenarioSaves = core::OrderedMap<std::string, std::shared_ptr<ScenarioSave>>;

// The scenario saves inside the game state, by scenario name.
class IQuestScenarioSaveModel {
 public:
  virtual ~IQuestScenarioSaveModel() = default;
  // The game state's own map, so it shows every later change.
  virtual const ScenarioSaves& GetAllSaves() const = 0;
  // Stores the save under its ScenarioName, in place of any save of that name.
  virtual void SaveScenarioProgress(std::shared_ptr<ScenarioSave> save) = 0;
  virtual void RemoveSave(const std::string& scenarioName) = 0;
};

class QuestScenarioSaveModel : public core::di::Injectable,
                               public IQuestScenarioSaveModel,
                               public core::di::IDependent {
 public:
  std::shared_ptr<app::ISaveController> SaveController;

  // Takes the game state.
  void OnInjected() override;

  const ScenarioSaves& GetAllSaves() const override;
  void SaveScenarioProgress(std::shared_ptr<ScenarioSave> save) override;
  void RemoveSave(const std::string& scenarioName) override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  app::GameState* _gameState = nullptr;
};

}  // namespace scenarios
