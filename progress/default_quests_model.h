#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/items/collectable_groups_db.h"
#include "app/models/player_items_model.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "core/di/injectable.h"
#include "progress/i_quests_model.h"

namespace progress {

// The quest log until its own model is registered: quests stored in the game state, collect counts kept in
// step with the inventory, one quest marked, the change event. The read badges, the targets' group
// pictures and the queries of the quest tab and the spawning are the full model's.
class DefaultQuestsModel final : public core::di::Injectable, public core::di::IDependent, public IQuestsModel {
 public:
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;

  // Follows the inventory from now on, and counts it once.
  void OnInjected() override;
  // Stops following the inventory. Not called by the container: the model lives as long as it.
  void OnDispose() override;

  engine::Event<>& QuestModelChanged() override { return questModelChanged_; }
  engine::Event<>& MarkedQuestChanged() override { return markedQuestChanged_; }
  std::shared_ptr<IQuest> GetMarkedQuest() override;
  std::shared_ptr<IQuest> GetQuestById(const std::string& id) override;
  void AddNewCollectibleQuest(const std::string& id, const std::string& questTitle, const std::string& questDesc,
                              world::InteractiveObjectID interactiveObjectID,
                              const std::vector<std::shared_ptr<CollectibleParam>>& toCollect, bool marked) override;
  void AddNewCooldownQuest(const std::string& id, const std::string& questTitle, const std::string& questDesc,
                           world::InteractiveObjectID interactiveObjectID, std::shared_ptr<CooldownParam> cooldownParam,
                           bool marked) override;
  void AddNewTextQuest(const std::string& id, const std::string& questTitle, const std::string& questDesc,
                       world::InteractiveObjectID interactiveObjectID, bool marked) override;
  void RemoveQuest(const std::string& id) override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  // A quest of that kind with a fresh cooldown, not stored yet.
  static std::shared_ptr<Quest> NewQuest(const std::string& id, const std::string& questTitle,
                                         const std::string& questDesc, world::InteractiveObjectID interactiveObjectID,
                                         bool marked, QuestType type);
  void Store(std::shared_ptr<Quest> quest);
  // Sets every collect target's count from the inventory; whether there was a target.
  bool Recount();
  void OnInventoryChanged();
  void Mark(const std::string& id);
  app::GameState::Map<std::string, std::shared_ptr<Quest>>& Quests();

  engine::Event<> questModelChanged_;
  engine::Event<> markedQuestChanged_;
  bool listening_ = false;
};

}  // namespace progress
