/*
 * The constructor used decides where the wait comes from: a given cooldown is used as it is,
 * otherwise Execute generates one from the season reward table. Execute settles the cooldown
 * first, then swaps the quest and raises Done last, so a listener finds the new quest in place.
 */
#include "scenarios/commands/add_waiting_quest_command.h"

#include <algorithm>

#include "app/time/injected.h"
#include "engine/log.h"
#include "scenarios/season_quests_manager.h"

namespace scenarios::commands {

AddWaitingQuestCommand::AddWaitingQuestCommand(std::string id, std::string title, std::string description,
                                               world::InteractiveObjectID interactiveObjectId,
                                               std::shared_ptr<progress::CooldownParam> cooldownParam)
    : _id(std::move(id)),
      _title(std::move(title)),
      _description(std::move(description)),
      _interactiveObjectId(interactiveObjectId),
      _cooldownParam(std::move(cooldownParam)),
      _generateCooldown(false) {}

// The cooldown stays null until Execute fills it, so Cooldown() has nothing to give before then.
AddWaitingQuestCommand::AddWaitingQuestCommand(std::string id, std::string title, std::string description,
                                               world::InteractiveObjectID interactiveObjectId)
    : _id(std::move(id)),
      _title(std::move(title)),
      _description(std::move(description)),
      _interactiveObjectId(interactiveObjectId),
      _generateCooldown(true) {}

void AddWaitingQuestCommand::OnInjected() {
  // The injected strong pointer is dropped once the weak one is set; keeping it would close an
  // ownership circle through the manager. GenerateCooldown reads only the weak handle, so this has
  // to run before Execute.
  seasonQuests_ = SeasonQuestsManager;
  SeasonQuestsManager.reset();
}

void AddWaitingQuestCommand::Execute() {
  // Each Execute generates afresh, so a repeated run starts a new wait from the current time.
  if (_generateCooldown) GenerateCooldown();
  progress::IQuestsModel& quests = app::Injected(QuestModel, "AddWaitingQuestCommand", "QuestModel");
  bool mark = false;
  if (const std::shared_ptr<progress::IQuest> old = quests.GetQuestById(_id)) {
    mark = old->GetMark();
    quests.RemoveQuest(_id);
  }
  quests.AddNewCooldownQuest(_id, _title, _description, _interactiveObjectId, _cooldownParam, mark);
  RaiseDone();
}

void AddWaitingQuestCommand::GenerateCooldown() {
  const auto& table = app::Injected(SeasonQuestsDb, "AddWaitingQuestCommand", "SeasonQuestsDb").TimeRewardCoupleTable;
  // The local strong pointer keeps the manager alive while the reference below is in use.
  const std::shared_ptr<scenarios::SeasonQuestsManager> held = seasonQuests_.lock();
  scenarios::SeasonQuestsManager& manager = app::Injected(held, "AddWaitingQuestCommand", "SeasonQuestsManager");
  const std::int32_t counter = manager.SeasonQuestCount();
  // An empty table is logged and this default row is used, so the quest is still added.
  app::TimeRewardCoupleData row;
  if (table.empty()) {
    engine::Log::Error("SeasonQuestsDb.TimeRewardCoupleTable is empty");
  } else {
    // A counter from a save may be negative: it reads as the first row.
    const auto last = static_cast<std::int32_t>(table.size()) - 1;
    // With four rows, counter -1 reads row 0, 2 reads row 2 and 9 reads row 3.
    row = table[static_cast<std::size_t>(std::clamp(counter, 0, last))];
  }
  _cooldownParam = std::make_shared<progress::CooldownParam>();
  _cooldownParam->TimeQuestStart =
      app::Injected(CurrentTimeProvider, "AddWaitingQuestCommand", "CurrentTimeProvider").CurrentTimeUtc();
  _cooldownParam->SecondsToUnlock = row.Cooldown;
  // The price is worked out from the same seconds as the wait, so the two stay in step.
  _cooldownParam->UnlockTimePrice = app::ProjectSettingsDB::GetHardCountBySeconds(row.Cooldown);
  // The manager receives the counter itself, not the clamped row index.
  manager.RewardToCurrentQuest(counter);
}

void AddWaitingQuestCommand::Undo() {
  // The quest that Execute replaced is not brought back.
  app::Injected(QuestModel, "AddWaitingQuestCommand", "QuestModel").RemoveQuest(_id);
}

void AddWaitingQuestCommand::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestModel", QuestModel);
  d("SeasonQuestsDb", SeasonQuestsDb);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("ProjectSettingsDb", ProjectSettingsDb);
  d("SeasonQuestsManager", SeasonQuestsManager);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
