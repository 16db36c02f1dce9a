#pragma once

#include <memory>
#include <string>

#include "app/definitions/project_settings_db.h"
#include "app/definitions/season_quests_db.h"
#include "app/time/current_time_provider.h"
#include "core/di/injectable.h"
#include "progress/i_quests_model.h"
#include "scenarios/commands/i_command.h"

namespace scenarios {
class SeasonQuestsManager;
}

namespace scenarios::commands {

// Replaces the quest of that id by a wait-time quest, keeping its mark. Without a given cooldown the wait
// is the season reward table's row of the day's quest counter (its last row beyond the table), and the
// current season quest takes that row for its reward. Undo removes the quest.
class AddWaitingQuestCommand final : public ICommand, public core::di::Injectable, public core::di::IDependent {
 public:
  std::shared_ptr<progress::IQuestsModel> QuestModel;
  std::shared_ptr<app::SeasonQuestsDB> SeasonQuestsDb;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<app::ProjectSettingsDB> ProjectSettingsDb;

  AddWaitingQuestCommand(std::string id, std::string title, std::string description,
                         world::InteractiveObjectID interactiveObjectId,
                         std::shared_ptr<progress::CooldownParam> cooldownParam);
  // The generated wait.
  AddWaitingQuestCommand(std::string id, std::string title, std::string description,
                         world::InteractiveObjectID interactiveObjectId);
  // The manager owns the season quest that owns this command: it is kept as a weak handle.
  void OnInjected() override;
  void Execute() override;
  void Undo() override;

  // The wait it gave the quest (after Execute when generated).
  const std::shared_ptr<progress::CooldownParam>& Cooldown() const { return _cooldownParam; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::shared_ptr<scenarios::SeasonQuestsManager> SeasonQuestsManager;
  std::weak_ptr<scenarios::SeasonQuestsManager> seasonQuests_;
  void GenerateCooldown();

  std::string _id;
  std::string _title;
  std::string _description;
  world::InteractiveObjectID _interactiveObjectId;
  std::shared_ptr<progress::CooldownParam> _cooldownParam;
  bool _generateCooldown;
};

}  // namespace scenarios::commands
