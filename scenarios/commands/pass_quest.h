#pragma once

#include <memory>
#include <string>

#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/models/player_items_model.h"
#include "core/di/injectable.h"
#include "progress/i_quests_model.h"
#include "scenarios/commands/i_command.h"

namespace scenarios::commands {

// Hands a collect quest in: takes the asked number of cards of each target group out of the inventory,
// the highest star levels first. Undo gives nothing back.
class PassQuest final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<progress::IQuestsModel> QuestsModel;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDb;
  std::shared_ptr<app::ItemDB> ItemDb;

  explicit PassQuest(std::string id);
  void Execute() override;
  void Undo() override {}

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void TakeCards();

  std::string _id;
};

}  // namespace scenarios::commands
