#pragma once

#include <memory>
#include <string>

#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "core/di/injectable.h"
#include "progress/i_quests_model.h"
#include "progress/i_unlocks_model.h"
#include "scenarios/commands/i_command.h"
#include "domain/scenarios/season_quest.h"

namespace scenarios::commands {

// Replaces the season quest's text quest by its collect quest: TargetsAmount cards in at most three
// entries, drawn from the familiar and plant groups the player can reach at any time and in any weather.
// Groups without items have no picture and are left out (with a warning once per run). Without any group
// it logs "No matches by filter" and leaves the log untouched. Undo removes the quest.
class AddQuestBySeasonQuestTemplate final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<progress::IQuestsModel> QuestsModel;
  std::shared_ptr<progress::IUnlocksModel> UnlocksModel;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDb;
  std::shared_ptr<app::ItemDB> ItemDb;

  AddQuestBySeasonQuestTemplate(std::shared_ptr<const SeasonQuest> seasonQuest, std::string id,
                                world::InteractiveObjectID interactiveObjectID);
  void Execute() override;
  void Undo() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void AddQuest();

  std::string _id;
  world::InteractiveObjectID _interactiveObjectID;
  std::shared_ptr<const SeasonQuest> _seasonQuest;
};

}  // namespace scenarios::commands
