#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/definitions/quest_scenario_db.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "core/date_time.h"
#include "core/di/injectable.h"
#include "engine/event.h"
#include "domain/scenarios/quest_scenario.h"
#include "scenarios/quest_scenario_chain.h"

namespace scenarios {

// The running code-built quest chains. Their records are the game state's own map, so every change is
// saved with it; each record has a running chain here. The new-year chain joins during its date window
// when the scenarios switched it on, and leaves after the window.
class QuestScenarioManager : public core::di::Injectable, public core::di::IDependent {
 public:
  static constexpr const char* kNewYearQuestId = "NewYearQuest";
  // The new-year window, UTC, both ends excluded.
  static core::DateTime NewYearStart() { return core::DateTime(2016, 11, 22, 0, 0, 0, core::DateTimeKind::Utc); }
  static core::DateTime NewYearEnd() { return core::DateTime(2016, 11, 23, 0, 0, 0, core::DateTimeKind::Utc); }

  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::QuestScenarioDB> QuestScenarioDb;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;

  // Raised after a chain was added or removed.
  engine::Event<> OnChangeState;

  QuestScenarioManager() = default;
  QuestScenarioManager(const QuestScenarioManager&) = delete;
  QuestScenarioManager& operator=(const QuestScenarioManager&) = delete;
  ~QuestScenarioManager() override;

  bool Contains(const std::string& id) const;
  std::vector<std::string> GetQuestIds() const;
  // Registers the chain under the id (its QuestScenarioId becomes the id) and starts it.
  void AddQuestScenario(const std::string& id, std::shared_ptr<QuestScenario> questScenario);
  // Aborts the chain and drops it.
  void RemoveQuestScenario(const std::string& id);
  // Every chain's completion handler.
  void OnQuestComplete(std::string id);
  // Adds the new-year chain inside its window when it is switched on; removes it after the window.
  void CheckDB();
  // Takes the game state's chains, rebuilds and resumes each, then CheckDB.
  void OnInjected() override;
  // Stops listening to every chain.
  void OnDispose() override;

  // The running form of a chain, or null.
  std::shared_ptr<QuestScenarioChain> FindChain(const std::string& id) const;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Delegate<void(std::string)> CompleteHandler() {
    return engine::MakeDelegate(this, &QuestScenarioManager::OnQuestComplete);
  }
  app::GameState& State() const;
  core::DateTime Now() const;
  // Makes the record's chain, listens to it and starts it.
  void Start(const std::string& id, const std::shared_ptr<QuestScenario>& record);

  core::OrderedMap<std::string, std::shared_ptr<QuestScenario>>* _questScenarios = nullptr;
  std::unordered_map<std::string, std::shared_ptr<QuestScenarioChain>> chains_;
};

}  // namespace scenarios
