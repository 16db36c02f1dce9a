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

// The player's quest log over GameState.Quests: keeps collect counts in step with the inventory, the read
// badges and the log's new-data flag, keeps one quest marked whenever the log holds quests, and answers the
// spawning's two requirement questions. It decides no completion and pays nothing: its callers remove
// finished quests. Main thread only; nothing here saves.
class QuestsModel final : public core::di::Injectable, public core::di::IDependent, public IQuestsModel {
 public:
  using QuestMap = app::GameState::Map<std::string, std::shared_ptr<Quest>>;

  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;

  // The log's content or collect progress changed.
  engine::Event<> questModelChanged;
  // The new-data flag has just been cleared.
  engine::Event<> OnDataRead;
  // The cooldown of the quest with that id was replaced (the hard-currency skip of its wait).
  engine::Event<std::string> QuestTimeHardSkipped;
  // That quest is about to leave the log.
  engine::Event<std::shared_ptr<IQuest>> OnQuestPassed;

  // Follows the inventory from now on, and counts it once.
  void OnInjected() override;
  void OnDispose() override;

  engine::Event<>& QuestModelChanged() override { return questModelChanged; }
  engine::Event<std::shared_ptr<IQuest>>& MarkedQuestChanged() override { return markedQuestChanged_; }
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

  // Every quest in the log's order.
  std::vector<std::shared_ptr<IQuest>> Quests() override;
  // The quests not passed, read afresh at the start of every walk, so a holder sees later changes.
  class UnPassedQuests {
   public:
    using Iterator = std::vector<std::shared_ptr<IQuest>>::const_iterator;
    explicit UnPassedQuests(QuestsModel& model) : model_(&model) {}
    Iterator begin() {
      walk_ = model_->UnPassedNow();
      return walk_.cbegin();
    }
    Iterator end() const { return walk_.cend(); }

   private:
    QuestsModel* model_;
    std::vector<std::shared_ptr<IQuest>> walk_;
  };
  UnPassedQuests GetUnPassedQuests() { return UnPassedQuests(*this); }
  std::vector<std::shared_ptr<IQuest>> UnPassedNow();
  // Marks that quest alone and says so, also when it was marked already; an unknown id does nothing.
  void ChangeMarkedQuest(const std::string& questId);
  // The first marked quest, or null.
  std::shared_ptr<IQuest> GetMarkedQuest() override;
  // Replaces the quest's wait (its start untouched) and flags it new; an unknown id is an error.
  void ChangeQuestCooldown(const std::string& id, std::shared_ptr<CooldownParam> cooldownParam);
  // Some collecting quest names that group (collected or not).
  bool CheckIfAnyQuestsRequires(const std::string& collectibleGroupName) override;
  // The first marked collect quest names that group and still needs some of it.
  bool CheckIfMarkedQuestsRequiresAndNotCollected(const std::string& collectibleGroupName) override;

  bool HasNewData();
  // False also marks every quest read.
  void HasNewData(bool value);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Event<std::shared_ptr<IQuest>> markedQuestChanged_;

  static std::shared_ptr<Quest> NewQuest(const std::string& id, const std::string& questTitle,
                                         const std::string& questDesc, world::InteractiveObjectID interactiveObjectID,
                                         bool marked, QuestType type, QuestStatus status);
  void Store(std::shared_ptr<Quest> quest);
  void FillTextures(Quest& quest);
  void RecountAtStoring();
  void OnInventoryChanged();
  void Mark(const std::string& id);
  const app::CollectibleGroup* Group(const std::string& name) const;
  QuestMap& Log();
  app::GameState& State();

  bool listening_ = false;
};

}  // namespace progress
