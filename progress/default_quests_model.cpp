/*
 * Stores the quests in the game state, counts their collected items from the inventory and moves
 * the mark between them. The AddNew methods differ only in status and parameters: NewQuest fills
 * the common fields, and Store stamps, inserts, counts, marks and announces. Once OnInjected has
 * subscribed, inventory changes run the same count again until OnDispose. Listeners hear of
 * changed quests and of a changed mark through two separate events.
 */
#include "progress/default_quests_model.h"

#include <algorithm>

#include "app/time/injected.h"

namespace progress {

void DefaultQuestsModel::OnInjected() {
  // The flag keeps a second injection from subscribing twice.
  if (!listening_ && PlayerItemsModel) {
    PlayerItemsModel->Inventory().OnCollectionChanged().Subscribe(
        engine::MakeDelegate(this, &DefaultQuestsModel::OnInventoryChanged));
    listening_ = true;
  }
  // Brings the counts of quests already in the state up to the present inventory without waiting
  // for its first change.
  OnInventoryChanged();
}

void DefaultQuestsModel::OnDispose() {
  // The flag is set only after a subscription, so past this line PlayerItemsModel was there to
  // subscribe to.
  if (!listening_) return;
  PlayerItemsModel->Inventory().OnCollectionChanged().Unsubscribe(
      engine::MakeDelegate(this, &DefaultQuestsModel::OnInventoryChanged));
  listening_ = false;
}

app::GameState::Map<std::string, std::shared_ptr<Quest>>& DefaultQuestsModel::Quests() {
  app::GameState* state = app::Injected(SaveController, "QuestsModel", "SaveController").GetGameState();
  if (!state) throw std::logic_error("[QuestsModel] No game state is loaded");
  return state->Quests;
}

std::shared_ptr<IQuest> DefaultQuestsModel::GetQuestById(const std::string& id) {
  auto& quests = Quests();
  auto it = quests.find(id);
  return it == quests.end() ? nullptr : it->second;
}

void DefaultQuestsModel::AddNewCollectibleQuest(const std::string& id, const std::string& questTitle,
                                                const std::string& questDesc,
                                                world::InteractiveObjectID interactiveObjectID,
                                                const std::vector<std::shared_ptr<CollectibleParam>>& toCollect,
                                                bool marked) {
  auto quest = NewQuest(id, questTitle, questDesc, interactiveObjectID, marked, QuestType::Collect);
  // Recount looks only at quests with this status, so it must be set before Store runs the count.
  quest->QuestStatus = QuestStatus::Collecting;
  quest->CollectibleParams = toCollect;
  Store(std::move(quest));
}

void DefaultQuestsModel::AddNewCooldownQuest(const std::string& id, const std::string& questTitle,
                                             const std::string& questDesc,
                                             world::InteractiveObjectID interactiveObjectID,
                                             std::shared_ptr<CooldownParam> cooldownParam, bool marked) {
  auto quest = NewQuest(id, questTitle, questDesc, interactiveObjectID, marked, QuestType::WaitTime);
  quest->QuestStatus = QuestStatus::Cooldown;
  // A null parameter leaves the one NewQuest made, which Store needs because it writes the start
  // time into it without a check.
  if (cooldownParam) quest->CooldownParam = std::move(cooldownParam);
  Store(std::move(quest));
}

void DefaultQuestsModel::AddNewTextQuest(const std::string& id, const std::string& questTitle,
                                         const std::string& questDesc, world::InteractiveObjectID interactiveObjectID,
                                         bool marked) {
  auto quest = NewQuest(id, questTitle, questDesc, interactiveObjectID, marked, QuestType::TextDescription);
  quest->QuestStatus = QuestStatus::Text;
  Store(std::move(quest));
}

std::shared_ptr<Quest> DefaultQuestsModel::NewQuest(const std::string& id, const std::string& questTitle,
                                                    const std::string& questDesc,
                                                    world::InteractiveObjectID interactiveObjectID, bool marked,
                                                    QuestType type) {
  auto quest = std::make_shared<Quest>();
  quest->Id = id;
  quest->QuestTitle = questTitle;
  quest->QuestDescription = questDesc;
  quest->QuestType = type;
  quest->InteractiveObjectID = interactiveObjectID;
  quest->Mark = marked;
  quest->CooldownParam = std::make_shared<CooldownParam>();
  return quest;
}

void DefaultQuestsModel::Store(std::shared_ptr<Quest> quest) {
  // The start is the moment of storing, so a start time the caller put into the parameter is
  // overwritten.
  quest->CooldownParam->TimeQuestStart =
      app::Injected(CurrentTimeProvider, "QuestsModel", "CurrentTimeProvider").CurrentTimeUtc();
  quest->RecencyStatus = RecencyStatus::New;
  auto& quests = Quests();
  // The id and the mark are copied first because the move into the map leaves this pointer empty.
  const std::string id = quest->Id;
  const bool marked = quest->Mark;
  quests.insert_or_assign(id, std::move(quest));
  // Must follow the insertion, as the count walks the map, and come before the event, so that
  // listeners find the new quest's counts filled in.
  Recount();
  app::Injected(SaveController, "QuestsModel", "SaveController").GetGameState()->QuestStateHasNewData = true;
  // A quest that is alone in the map gets the mark even when the caller passed false.
  if (marked || quests.size() == 1) Mark(id);
  questModelChanged_.Raise();
}

void DefaultQuestsModel::RemoveQuest(const std::string& id) {
  auto& quests = Quests();
  // Read before the erase, since afterwards the removed quest can no longer tell that it held the
  // mark.
  const bool wasMarked = GetMarkedQuest() != nullptr;
  if (quests.erase(id) != 0) questModelChanged_.Raise();
  const bool anyMarked = std::ranges::any_of(quests, [](const auto& entry) { return entry.second->Mark; });
  // If the marked one of two quests goes, Mark passes the mark to the other and raises the event
  // itself. The second branch is reached only with an empty map: the last quest has gone and took
  // the mark with it.
  if (!quests.empty() && !anyMarked)
    Mark(quests.begin()->first);
  else if (wasMarked && !anyMarked)
    markedQuestChanged_.Raise();
}

void DefaultQuestsModel::Mark(const std::string& id) {
  const std::shared_ptr<IQuest> before = GetMarkedQuest();
  // One pass sets the chosen quest and clears the others; an id that is not in the map therefore
  // clears every mark.
  for (auto& [questId, quest] : Quests()) quest->Mark = questId == id;
  if (GetMarkedQuest() != before) markedQuestChanged_.Raise();
}

std::shared_ptr<IQuest> DefaultQuestsModel::GetMarkedQuest() {
  for (auto& [questId, quest] : Quests())
    if (quest && quest->Mark) return quest;
  return nullptr;
}

// Returns whether some target was looked at, not whether a count changed, so OnInventoryChanged
// announces each inventory change while a collecting quest has a target.
bool DefaultQuestsModel::Recount() {
  app::ILimitedItemCollection& inventory =
      app::Injected(PlayerItemsModel, "QuestsModel", "PlayerItemsModel").Inventory();
  bool visited = false;
  for (auto& [id, quest] : Quests()) {
    if (quest->QuestStatus != QuestStatus::Collecting) continue;
    for (const auto& target : quest->CollectibleParams) {
      if (!target) continue;
      std::int32_t count = 0;
      // The same field may name a group or a single item; the group is tried first.
      const app::CollectibleGroup* group =
          CollectableGroupsDB ? CollectableGroupsDB->GetByID(target->CollectItemName) : nullptr;
      if (group) {
        for (const std::string& item : group->ItemsId) count += inventory.GetQuantity(item);
      } else {
        count = inventory.GetQuantity(target->CollectItemName);
      }
      // Computed anew each time, so it also falls when items leave the inventory. For a group of
      // two items with 2 and 1 held and 5 needed it is 3; with 8 held it stops at 5.
      target->Collected = std::min(count, target->NeedToCollect);
      visited = true;
    }
  }
  return visited;
}

void DefaultQuestsModel::OnInventoryChanged() {
  if (Recount()) questModelChanged_.Raise();
}

void DefaultQuestsModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("PlayerItemsModel", PlayerItemsModel);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("CollectableGroupsDB", CollectableGroupsDB);
  Injectable::DeclareDependencies(d);
}

}  // namespace progress
