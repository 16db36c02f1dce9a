#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/state/save_controller.h"
#include "domain/app/inventory_id.h"
#include "domain/progress/daily_quest.h"
#include "progress/i_daily_quest_model.h"
#include "scenarios/scenario_base_action.h"

namespace scenarios {

class QuestScenarioManager;
class SeasonQuestsManager;

// The actions that give daily quests and switch the daily, season and new-year quests on; all finish at once.

// One target or reward of a given daily quest.
struct ItemCreator {
  std::string Name;
  std::int32_t Quantity = 0;
  app::InventoryType Type{};

  void DeclareFields(engine::FieldSink& f);
};

class AddDailyQuestToPlayer : public ScenarioBaseAction {
 public:
  std::string Name;
  std::string Description;
  progress::DailyActivity ActivityType{};
  std::vector<ItemCreator> Targets;
  std::vector<ItemCreator> Rewards;

  std::shared_ptr<progress::IDailyQuestModel> DailyQuestModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

class SwitchGeneratorDailyQuest : public ScenarioBaseAction {
 public:
  bool EnablePhotoFamiliars = false;
  bool EnableCutPlants = false;
  bool EnableBuyItems = false;
  bool EnableAdsQuests = false;

  std::shared_ptr<progress::IDailyQuestModel> DailyQuestModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

class SwitchGeneratorSeasonQuest : public ScenarioBaseAction {
 public:
  bool Enable = false;

  std::shared_ptr<scenarios::SeasonQuestsManager> SeasonQuestsManager;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// The new-year chain joins at once when its window is on.
class SwitchOnNeyYearQuest : public ScenarioBaseAction {
 public:
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<scenarios::QuestScenarioManager> QuestScenarioManager;

  void OnDerivedEnter() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
};

}  // namespace scenarios
