/*
 * Gives, changes and removes the player's quests, and takes quest items out of the inventory, as
 * story steps that finish on entry. Giving and changing meet in QuestScenarioAction: Targets and
 * Cooldown turn plain field values into quest parameters, and AddQuest picks the model call for
 * the quest type. The steps that start from an existing quest look it up by id first, and log an
 * error and finish when it is not found, so a wrong id does not stall the scenario.
 */
#include "scenarios/actions/quest_actions.h"

#include "app/definitions/project_settings_db.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "scenarios/enum_field_names.h"

namespace scenarios {

void CollectibleInfo::DeclareFields(engine::FieldSink& f) {
  f("Quantity", Quantity);
  f("Name", Name);
}

void QuestScenarioAction::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestsModel", QuestsModel);
  ScenarioBaseAction::DeclareDependencies(d);
}

// Creates a new parameter object per entry, in list order: Quantity 3 with Name "Any" becomes
// NeedToCollect 3 with CollectItemName "Any". An empty list gives an empty result.
std::vector<std::shared_ptr<progress::CollectibleParam>> QuestScenarioAction::Targets(
    const std::vector<CollectibleInfo>& infos) {
  std::vector<std::shared_ptr<progress::CollectibleParam>> targets;
  for (const auto& info : infos) {
    auto target = std::make_shared<progress::CollectibleParam>();
    target->CollectItemName = info.Name;
    target->NeedToCollect = info.Quantity;
    targets.push_back(std::move(target));
  }
  return targets;
}

std::shared_ptr<progress::CooldownParam> QuestScenarioAction::Cooldown(std::int32_t unlockSeconds) {
  auto cooldown = std::make_shared<progress::CooldownParam>();
  cooldown->SecondsToUnlock = unlockSeconds;
  // The price for skipping the wait is derived from the same seconds, so the two values cannot
  // drift apart.
  cooldown->UnlockTimePrice = app::ProjectSettingsDB::GetHardCountBySeconds(unlockSeconds);
  return cooldown;
}

// Only the arguments that suit the type are used: targets for Collect, the cooldown for WaitTime,
// neither for TextDescription. Callers may therefore pass both every time. A type outside these
// three adds nothing.
void QuestScenarioAction::AddQuest(progress::QuestType type, const std::string& id, const std::string& title,
                                   const std::string& description, world::InteractiveObjectID person,
                                   const std::vector<std::shared_ptr<progress::CollectibleParam>>& targets,
                                   std::shared_ptr<progress::CooldownParam> cooldown, bool mark) {
  if (!QuestsModel) return;
  switch (type) {
    case progress::QuestType::Collect:
      QuestsModel->AddNewCollectibleQuest(id, title, description, person, targets, mark);
      break;
    case progress::QuestType::WaitTime:
      QuestsModel->AddNewCooldownQuest(id, title, description, person, std::move(cooldown), mark);
      break;
    case progress::QuestType::TextDescription:
      QuestsModel->AddNewTextQuest(id, title, description, person, mark);
      break;
  }
}

void AddQuestToPlayer::DeclareFields(engine::FieldSink& f) {
  f("QuestId", QuestId);
  f("QuestTitle", QuestTitle);
  f("QuestDescription", QuestDescription);
  f("Mark", Mark);
  f("InteractiveObjectID", InteractiveObjectID, EnumFieldNames<world::InteractiveObjectID>());
  f("QuestType", QuestType, EnumFieldNames<progress::QuestType>());
  f("CollectibleInfos", CollectibleInfos);
  f("UnlockSeconds", UnlockSeconds);
  QuestScenarioAction::DeclareFields(f);
}

void AddQuestToPlayer::OnDerivedEnter() {
  AddQuest(QuestType, QuestId, QuestTitle, QuestDescription, InteractiveObjectID, Targets(CollectibleInfos),
           Cooldown(UnlockSeconds), Mark);
  Finish();
}

void ChangeQuestForPlayer::DeclareFields(engine::FieldSink& f) {
  f("QuestId", QuestId);
  f("ChangeQuestId", ChangeQuestId);
  f("NewQuestId", NewQuestId);
  f("ChangeQuestTitle", ChangeQuestTitle);
  f("QuestTitle", QuestTitle);
  f("ChangeQuestDescription", ChangeQuestDescription);
  f("QuestDescription", QuestDescription);
  f("ChangeNpcPerson", ChangeNpcPerson);
  f("InteractiveObjectID", InteractiveObjectID, EnumFieldNames<world::InteractiveObjectID>());
  f("QuestType", QuestType, EnumFieldNames<progress::QuestType>());
  f("ChangeCollectibleInfos", ChangeCollectibleInfos);
  f("CollectibleInfos", CollectibleInfos);
  f("ChangeCooldownParams", ChangeCooldownParams);
  f("UnlockSeconds", UnlockSeconds);
  QuestScenarioAction::DeclareFields(f);
}

// Builds the full set of values for the new quest first, taking each from this action's fields
// when its flag is set and from the old quest otherwise, then removes the old quest and adds the
// new one.
void ChangeQuestForPlayer::OnDerivedEnter() {
  auto quest = QuestsModel ? QuestsModel->GetQuestById(QuestId) : nullptr;
  if (!quest) {
    engine::Log::Error("cant find quest with name to modify - " + QuestId);
    return Finish();
  }
  // Copied before the removal: the model may drop the quest's own records with it.
  const std::string id = ChangeQuestId ? NewQuestId : QuestId;
  const std::string title = ChangeQuestTitle ? QuestTitle : quest->GetQuestTitle();
  const std::string description = ChangeQuestDescription ? QuestDescription : quest->GetQuestDescription();
  const world::InteractiveObjectID person = ChangeNpcPerson ? InteractiveObjectID : quest->GetInteractiveObjectID();
  const bool mark = quest->GetMark();
  // Kept targets are copied as shared pointers, so AddQuest receives the old quest's own parameter
  // objects, which this vector keeps alive through the removal.
  auto targets = ChangeCollectibleInfos ? Targets(CollectibleInfos) : quest->GetCollectibleParams();
  std::shared_ptr<progress::CooldownParam> cooldown;
  if (ChangeCooldownParams) {
    cooldown = Cooldown(UnlockSeconds);
  } else if (quest->GetCooldownParam()) {
    // Unlike the targets, a kept cooldown is cloned, so the new quest does not share the old one's
    // object. A quest without a cooldown passes a null pointer on.
    cooldown = std::make_shared<progress::CooldownParam>(*quest->GetCooldownParam());
  }
  // Removal has to come before the adding: when the id is unchanged, both quests would otherwise
  // share it, and a removal by id could not tell them apart.
  QuestsModel->RemoveQuest(QuestId);
  // The type has no change flag and comes from this action's field. Left at its default of
  // Collect, it turns a waiting quest into a collecting one.
  AddQuest(QuestType, id, title, description, person, targets, std::move(cooldown), mark);
  Finish();
}

void RemoveQuestFromPlayer::DeclareFields(engine::FieldSink& f) {
  f("QuestId", QuestId);
  QuestScenarioAction::DeclareFields(f);
}

void RemoveQuestFromPlayer::OnDerivedEnter() {
  if (QuestsModel) QuestsModel->RemoveQuest(QuestId);
  Finish();
}

void RemoveQuestItemsFromPlayer::DeclareFields(engine::FieldSink& f) {
  f("QuestId", QuestId);
  QuestScenarioAction::DeclareFields(f);
}

void RemoveQuestItemsFromPlayer::DeclareDependencies(core::di::DependencySink& d) {
  d("CollectableGroupsDb", CollectableGroupsDb);
  d("PlayerItemsModel", PlayerItemsModel);
  QuestScenarioAction::DeclareDependencies(d);
}

// Reads the targets from the quest itself, so it has to run while the quest is still in the model,
// before any step that removes it. The quest stays in place afterwards.
void RemoveQuestItemsFromPlayer::OnDerivedEnter() {
  auto quest = QuestsModel ? QuestsModel->GetQuestById(QuestId) : nullptr;
  if (!quest) {
    engine::Log::Error("Cant find quest with id = " + QuestId);
    return Finish();
  }
  if (CollectableGroupsDb && PlayerItemsModel) {
    app::ILimitedItemCollection& inventory = PlayerItemsModel->Inventory();
    for (const auto& target : quest->GetCollectibleParams()) {
      const app::CollectibleGroup* group = target ? CollectableGroupsDb->GetByID(target->CollectItemName) : nullptr;
      if (!group) continue;
      // Each round takes at most one piece. With NeedToCollect 3, a group of A then B, and 2 A and
      // 5 B held, the rounds take A, A, B. When nothing of the group is left, the remaining rounds
      // take nothing and no error is raised.
      for (std::int32_t i = 0; i < target->NeedToCollect; ++i) {
        for (const auto& item : group->ItemsId) {
          if (inventory.GetQuantity(item) < 1) continue;
          inventory.Remove(item, 1);
          // Ends the search through the group, not the count: the next round starts again from the
          // group's first item.
          break;
        }
      }
    }
  }
  Finish();
}

}  // namespace scenarios
