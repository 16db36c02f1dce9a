/*
 * Stores quests in the loaded game state and recalculates their collect targets from the player's
 * items, both when a quest is stored and whenever the inventory reports a change. The three Add
 * methods build a quest and pass it to Store, which stamps, counts, flags and possibly marks it
 * before announcing the change. Inventory changes also move the recency status of collecting
 * quests between collected and read. Every access goes through State, which throws while no game
 * state is loaded, so a load has to come before injection.
 */
#include "progress/quests_model.h"

#include <algorithm>
#include <stdexcept>

#include "app/time/injected.h"
#include "engine/log.h"

namespace progress {
namespace {

// Null targets count as met, and so does an empty target list. With targets 3 of 3 and 1 of 2 the
// result is false.
bool FullyCollected(const Quest& quest) {
  return std::ranges::all_of(quest.CollectibleParams,
                             [](const auto& target) { return !target || target->Collected >= target->NeedToCollect; });
}

}  // namespace

void QuestsModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("PlayerItemsModel", PlayerItemsModel);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("CollectableGroupsDB", CollectableGroupsDB);
  Injectable::DeclareDependencies(d);
}

void QuestsModel::OnInjected() {
  // The flag keeps a repeated injection from subscribing twice, which would run the handler twice
  // for each change.
  if (!listening_ && PlayerItemsModel) {
    PlayerItemsModel->Inventory().OnCollectionChanged().Subscribe(
        engine::MakeDelegate(this, &QuestsModel::OnInventoryChanged));
    listening_ = true;
  }
  OnInventoryChanged();
}

void QuestsModel::OnDispose() {
  if (!listening_) return;
  // Built from the same object and method as in OnInjected, so that it matches the delegate
  // subscribed there.
  PlayerItemsModel->Inventory().OnCollectionChanged().Unsubscribe(
      engine::MakeDelegate(this, &QuestsModel::OnInventoryChanged));
  listening_ = false;
}

app::GameState& QuestsModel::State() {
  app::GameState* state = app::Injected(SaveController, "QuestsModel", "SaveController").GetGameState();
  if (!state) throw std::logic_error("[QuestsModel] No game state is loaded");
  return *state;
}

QuestsModel::QuestMap& QuestsModel::Log() { return State().Quests; }

// Null means the name is no known group, or there is no group database; the counting code then
// treats the name as a single item id.
const app::CollectibleGroup* QuestsModel::Group(const std::string& name) const {
  return CollectableGroupsDB ? CollectableGroupsDB->GetByID(name) : nullptr;
}

std::shared_ptr<IQuest> QuestsModel::GetQuestById(const std::string& id) {
  auto& quests = Log();
  auto it = quests.find(id);
  return it == quests.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<IQuest>> QuestsModel::Quests() {
  std::vector<std::shared_ptr<IQuest>> all;
  for (const auto& [id, quest] : Log()) all.push_back(quest);
  return all;
}

// Returns a separate list, so a caller may remove quests while walking it without disturbing the
// walk.
std::vector<std::shared_ptr<IQuest>> QuestsModel::UnPassedNow() {
  std::vector<std::shared_ptr<IQuest>> unpassed;
  for (const auto& [id, quest] : Log())
    if (quest->QuestStatus != QuestStatus::Passed) unpassed.push_back(quest);
  return unpassed;
}

// --- storing

std::shared_ptr<Quest> QuestsModel::NewQuest(const std::string& id, const std::string& questTitle,
                                             const std::string& questDesc,
                                             world::InteractiveObjectID interactiveObjectID, bool marked,
                                             QuestType type, QuestStatus status) {
  auto quest = std::make_shared<Quest>();
  quest->Id = id;
  quest->QuestTitle = questTitle;
  quest->QuestDescription = questDesc;
  quest->QuestStatus = status;
  quest->QuestType = type;
  quest->InteractiveObjectID = interactiveObjectID;
  quest->Mark = marked;
  // Every kind of quest gets a cooldown object, because Store writes the start time into it
  // without a null check.
  quest->CooldownParam = std::make_shared<CooldownParam>();
  return quest;
}

void QuestsModel::AddNewCollectibleQuest(const std::string& id, const std::string& questTitle,
                                         const std::string& questDesc, world::InteractiveObjectID interactiveObjectID,
                                         const std::vector<std::shared_ptr<CollectibleParam>>& toCollect,
                                         bool marked) {
  auto quest =
      NewQuest(id, questTitle, questDesc, interactiveObjectID, marked, QuestType::Collect, QuestStatus::Collecting);
  // The list is copied but the targets are shared, so later counts and texture names are written
  // into the caller's objects.
  quest->CollectibleParams = toCollect;
  Store(std::move(quest));
}

void QuestsModel::AddNewCooldownQuest(const std::string& id, const std::string& questTitle,
                                      const std::string& questDesc, world::InteractiveObjectID interactiveObjectID,
                                      std::shared_ptr<CooldownParam> cooldownParam, bool marked) {
  auto quest =
      NewQuest(id, questTitle, questDesc, interactiveObjectID, marked, QuestType::WaitTime, QuestStatus::Cooldown);
  // A null argument keeps the default object made by NewQuest. Otherwise the caller's own object
  // is kept, and Store stamps its start time.
  if (cooldownParam) quest->CooldownParam = std::move(cooldownParam);
  Store(std::move(quest));
}

void QuestsModel::AddNewTextQuest(const std::string& id, const std::string& questTitle, const std::string& questDesc,
                                  world::InteractiveObjectID interactiveObjectID, bool marked) {
  Store(NewQuest(id, questTitle, questDesc, interactiveObjectID, marked, QuestType::TextDescription,
                 QuestStatus::Text));
}

// The common last step of adding. The quest must be in the log before the recount, which walks the
// log, and before the marking, which looks the id up there. An id already present has its quest
// replaced.
void QuestsModel::Store(std::shared_ptr<Quest> quest) {
  quest->CooldownParam->TimeQuestStart =
      app::Injected(CurrentTimeProvider, "QuestsModel", "CurrentTimeProvider").CurrentTimeUtc();
  quest->RecencyStatus = RecencyStatus::New;
  FillTextures(*quest);
  auto& quests = Log();
  // Id and mark are copied out first because the pointer is moved into the map below.
  const std::string id = quest->Id;
  const bool marked = quest->Mark;
  quests.insert_or_assign(id, std::move(quest));
  RecountAtStoring();
  HasNewData(true);
  // The first quest in an empty log gets the mark even when the caller did not ask for it.
  if (marked || quests.size() == 1) ChangeMarkedQuest(id);
  questModelChanged.Raise();
}

// A target keeps the texture name it came with when its group or the group's texture is not found.
void QuestsModel::FillTextures(Quest& quest) {
  if (!CollectableGroupsDB) return;
  for (const auto& target : quest.CollectibleParams) {
    if (!target) continue;
    const app::CollectibleGroup* group = CollectableGroupsDB->GetByID(target->CollectItemName);
    if (!group) continue;
    if (auto texture = group->Texture()) target->CollectItemTexture = texture->GetName();
  }
}

// Recounts every collecting quest, not just the new one, but leaves recency statuses alone, so a
// quest whose goods are already held still enters the log as New.
void QuestsModel::RecountAtStoring() {
  app::IPlayerItemsModel& items = app::Injected(PlayerItemsModel, "QuestsModel", "PlayerItemsModel");
  for (auto& [id, quest] : Log()) {
    if (quest->QuestStatus != QuestStatus::Collecting) continue;
    for (const auto& target : quest->CollectibleParams) {
      if (!target) continue;
      const std::int32_t quantity = Group(target->CollectItemName)
                                        ? items.GetCollectableGroupItemsQuantity(target->CollectItemName)
                                        : items.GetConcreteItemQuantity(target->CollectItemName);
      // Capped at the need: with 10 held and 3 needed, Collected is 3.
      target->Collected = std::min(target->NeedToCollect, quantity);
    }
  }
}

// --- following the inventory

void QuestsModel::OnInventoryChanged() {
  app::ILimitedItemCollection& inventory =
      app::Injected(PlayerItemsModel, "QuestsModel", "PlayerItemsModel").Inventory();
  // Records that at least one target was counted. The event then goes out once after the walk,
  // even if no number changed, and listeners are free to edit the log because no iteration is
  // running.
  bool visited = false;
  for (auto& [id, quest] : Log()) {
    if (quest->QuestStatus != QuestStatus::Collecting) continue;
    for (const auto& target : quest->CollectibleParams) {
      if (!target) continue;
      std::int32_t count = 0;
      if (const app::CollectibleGroup* group = Group(target->CollectItemName)) {
        // A group's count is the sum over its item ids: 2 of one and 4 of another give 6, stored
        // as 5 when 5 are needed.
        for (const std::string& item : group->ItemsId) count += inventory.GetQuantity(item);
      } else {
        count = inventory.GetQuantity(target->CollectItemName);
      }
      target->Collected = std::min(count, target->NeedToCollect);
      visited = true;
    }
    if (FullyCollected(*quest)) {
      // A completed quest the player has already seen is passed over, so further pickups do not
      // set the new-data flag for it again.
      if (quest->RecencyStatus != RecencyStatus::CollectedAndReaded) {
        quest->RecencyStatus = RecencyStatus::Collected;
        HasNewData(true);
      }
    } else if (quest->RecencyStatus == RecencyStatus::CollectedAndReaded ||
               quest->RecencyStatus == RecencyStatus::Collected) {
      // Counts can fall again when items leave the inventory. A quest at 5 of 5 that drops to 3
      // loses its collected status, while a New quest that is still incomplete stays New.
      quest->RecencyStatus = RecencyStatus::Readed;
    }
  }
  if (visited) questModelChanged.Raise();
}

// --- removing, marking, re-timing

void QuestsModel::RemoveQuest(const std::string& id) {
  auto& quests = Log();
  auto it = quests.find(id);
  if (it != quests.end()) {
    // Holds the quest alive past the erase. Listeners run while it is still in the log and may
    // change the map, so the erase looks up the id again instead of reusing the iterator.
    std::shared_ptr<IQuest> leaving = it->second;
    OnQuestPassed.Raise(leaving);
    quests.erase(id);
    const bool anyNew = std::ranges::any_of(
        quests, [](const auto& entry) { return entry.second->RecencyStatus == RecencyStatus::New; });
    if (!anyNew) HasNewData(false);
    questModelChanged.Raise();
  }
  // Runs for an unknown id as well. If the marked quest has left, the first quest in the log takes
  // over the mark.
  const bool anyMarked = std::ranges::any_of(quests, [](const auto& entry) { return entry.second->Mark; });
  if (!quests.empty() && !anyMarked) ChangeMarkedQuest(quests.begin()->first);
}

void QuestsModel::ChangeMarkedQuest(const std::string& questId) {
  auto& quests = Log();
  auto it = quests.find(questId);
  // Leaves before any mark is cleared, so a wrong id cannot leave the log without its marked
  // quest.
  if (it == quests.end()) return;
  for (auto& [id, quest] : quests) quest->Mark = false;
  it->second->Mark = true;
  markedQuestChanged_.Raise(it->second);
}

std::shared_ptr<IQuest> QuestsModel::GetMarkedQuest() {
  for (const auto& [id, quest] : Log())
    if (quest->Mark) return quest;
  return nullptr;
}

void QuestsModel::ChangeQuestCooldown(const std::string& id, std::shared_ptr<CooldownParam> cooldownParam) {
  auto& quests = Log();
  auto it = quests.find(id);
  if (it == quests.end()) {
    engine::Log::Error("cant modify quest. no quest with id = " + id);
    return;
  }
  // The whole object is replaced and the clock is not read here, so the start time is whatever the
  // new object carries.
  it->second->CooldownParam = std::move(cooldownParam);
  HasNewData(true);
  it->second->RecencyStatus = RecencyStatus::New;
  questModelChanged.Raise();
  // Raised last, when the new wait, the flag and the New status are all in place for its
  // listeners.
  QuestTimeHardSkipped.Raise(id);
}

// --- queries and the flag

bool QuestsModel::CheckIfAnyQuestsRequires(const std::string& collectibleGroupName) {
  for (const auto& [id, quest] : Log()) {
    if (quest->QuestStatus != QuestStatus::Collecting) continue;
    for (const auto& target : quest->CollectibleParams) {
      const app::CollectibleGroup* group = target ? Group(target->CollectItemName) : nullptr;
      // Only targets that resolve to a group can match; one naming a single item never does, even
      // if the text is equal.
      if (group && group->Name == collectibleGroupName) return true;
    }
  }
  return false;
}

bool QuestsModel::CheckIfMarkedQuestsRequiresAndNotCollected(const std::string& collectibleGroupName) {
  for (const auto& [id, quest] : Log()) {
    if (!quest->Mark || quest->QuestType != QuestType::Collect) continue;
    for (const auto& target : quest->CollectibleParams) {
      const app::CollectibleGroup* group = target ? Group(target->CollectItemName) : nullptr;
      if (group && group->Name == collectibleGroupName && target->Collected < target->NeedToCollect) return true;
    }
    // The first marked collect quest decides the answer, and later ones are not examined.
    return false;
  }
  return false;
}

bool QuestsModel::HasNewData() { return State().QuestStateHasNewData; }

void QuestsModel::HasNewData(bool value) {
  State().QuestStateHasNewData = value;
  if (value) return;
  for (auto& [id, quest] : Log())
    quest->RecencyStatus =
        quest->RecencyStatus == RecencyStatus::Collected ? RecencyStatus::CollectedAndReaded : RecencyStatus::Readed;
  OnDataRead.Raise();
}

}  // namespace progress
