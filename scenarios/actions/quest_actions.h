#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/items/collectable_groups_db.h"
#include "app/models/player_items_model.h"
#include "domain/progress/quest.h"
#include "progress/i_quests_model.h"
#include "scenarios/scenario_base_action.h"

namespace scenarios {

// One collect target of a quest: a collectable group (or item) id and how many.
struct CollectibleInfo {
  std::int32_t Quantity = 0;
  std::string Name = "Any";

  void DeclareFields(engine::FieldSink& f);
};

// The parameters and the adding step that giving and changing a quest share.
class QuestScenarioAction : public ScenarioBaseAction {
 public:
  std::shared_ptr<progress::IQuestsModel> QuestsModel;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
  static std::vector<std::shared_ptr<progress::CollectibleParam>> Targets(const std::vector<CollectibleInfo>& infos);
  static std::shared_ptr<progress::CooldownParam> Cooldown(std::int32_t unlockSeconds);
  // Adds a quest of `type` with the quest model's call for that type.
  void AddQuest(progress::QuestType type, const std::string& id, const std::string& title,
                const std::string& description, world::InteractiveObjectID person,
                const std::vector<std::shared_ptr<progress::CollectibleParam>>& targets,
                std::shared_ptr<progress::CooldownParam> cooldown, bool mark);
};

// Gives the player a quest of its type: collect targets, a cooldown, or a text.
class AddQuestToPlayer : public QuestScenarioAction {
 public:
  std::string QuestId;
  std::string QuestTitle;
  std::string QuestDescription;
  bool Mark = true;
  world::InteractiveObjectID InteractiveObjectID{};
  progress::QuestType QuestType = progress::QuestType::Collect;
  std::vector<CollectibleInfo> CollectibleInfos;
  std::int32_t UnlockSeconds = 0;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// Replaces a quest by a copy with the flagged parts changed; the quest's own mark stays, and the quest model
// starts a cooldown anew.
class ChangeQuestForPlayer : public QuestScenarioAction {
 public:
  std::string QuestId;
  bool ChangeQuestId = false;
  std::string NewQuestId;
  bool ChangeQuestTitle = false;
  std::string QuestTitle;
  bool ChangeQuestDescription = false;
  std::string QuestDescription;
  bool ChangeNpcPerson = false;
  world::InteractiveObjectID InteractiveObjectID{};
  progress::QuestType QuestType = progress::QuestType::Collect;
  bool ChangeCollectibleInfos = false;
  std::vector<CollectibleInfo> CollectibleInfos;
  bool ChangeCooldownParams = false;
  std::int32_t UnlockSeconds = 0;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

class RemoveQuestFromPlayer : public QuestScenarioAction {
 public:
  std::string QuestId;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// Takes what the quest's collect targets name out of the inventory: per target, NeedToCollect pieces, each
// of the first item of the group (in the group's order) still held.
class RemoveQuestItemsFromPlayer : public QuestScenarioAction {
 public:
  std::string QuestId;

  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDb;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

}  // namespace scenarios
