/*
 * Edits the quest log through the injected quests model, with the quest id as the only link
 * between a command and its quest. The constructors store all that is needed to build an entry, so
 * Execute and Undo can run in any order without having seen the log before. No command here keeps
 * a copy of the quest it removes: Undo works from the constructor's values, and each Execute ends
 * by raising Done.
 */
#include "scenarios/commands/quest_commands.h"

#include "app/time/injected.h"

namespace scenarios::commands {
namespace {

// A quest missing from the log counts as unmarked, so ChangeQuestCommand can also add a quest that
// was not there.
bool MarkOf(progress::IQuestsModel& quests, const std::string& id) {
  const std::shared_ptr<progress::IQuest> quest = quests.GetQuestById(id);
  return quest && quest->GetMark();
}

}  // namespace

AddTextQuestCommand::AddTextQuestCommand(std::string id, std::string title, std::string description,
                                         world::InteractiveObjectID interactiveObjectId)
    : _id(std::move(id)),
      _title(std::move(title)),
      _description(std::move(description)),
      _interactiveObjectId(interactiveObjectId) {}

void AddTextQuestCommand::Execute() {
  app::Injected(QuestsModel, "AddTextQuestCommand", "QuestsModel")
      .AddNewTextQuest(_id, _title, _description, _interactiveObjectId, false);
  RaiseDone();
}

// Removes whatever quest has this id at that moment, including one that a later ChangeQuestCommand
// put in its place.
void AddTextQuestCommand::Undo() { app::Injected(QuestsModel, "AddTextQuestCommand", "QuestsModel").RemoveQuest(_id); }

void AddTextQuestCommand::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestsModel", QuestsModel);
  Injectable::DeclareDependencies(d);
}

// The vector is the command's own, but its elements are shared pointers: a target changed
// elsewhere is changed for this command too.
AddCollectableQuestCommand::AddCollectableQuestCommand(
    std::string id, std::string title, std::string description, world::InteractiveObjectID interactiveObjectId,
    std::vector<std::shared_ptr<progress::CollectibleParam>> collectibleParams)
    : _id(std::move(id)),
      _title(std::move(title)),
      _description(std::move(description)),
      _interactiveObjectId(interactiveObjectId),
      _collectibleParams(std::move(collectibleParams)) {}

// Passes the stored targets without moving them out, so the command can execute again after a
// restart of the step or an Undo.
void AddCollectableQuestCommand::Execute() {
  app::Injected(QuestsModel, "AddCollectableQuestCommand", "QuestsModel")
      .AddNewCollectibleQuest(_id, _title, _description, _interactiveObjectId, _collectibleParams, false);
  RaiseDone();
}

void AddCollectableQuestCommand::Undo() {
  app::Injected(QuestsModel, "AddCollectableQuestCommand", "QuestsModel").RemoveQuest(_id);
}

void AddCollectableQuestCommand::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestsModel", QuestsModel);
  Injectable::DeclareDependencies(d);
}

// Each of the three constructors fixes _kind together with the data that kind needs. Data of the
// other kinds stays empty: here _cooldownParam is null and _collectibleParams has no elements, and
// Execute does not read them for a text quest.
ChangeQuestCommand::ChangeQuestCommand(std::string id, std::string questTitle, std::string questDescription,
                                       world::InteractiveObjectID interactiveObjectId)
    : _id(std::move(id)),
      _questTitle(std::move(questTitle)),
      _questDescription(std::move(questDescription)),
      _interactiveObjectId(interactiveObjectId),
      _kind(progress::QuestType::TextDescription) {}

// Chosen by the type of the last argument, a shared CooldownParam; it is stored as given and first
// used in Execute.
ChangeQuestCommand::ChangeQuestCommand(std::string id, std::string questTitle, std::string questDescription,
                                       world::InteractiveObjectID interactiveObjectId,
                                       std::shared_ptr<progress::CooldownParam> cooldownParam)
    : _id(std::move(id)),
      _questTitle(std::move(questTitle)),
      _questDescription(std::move(questDescription)),
      _interactiveObjectId(interactiveObjectId),
      _kind(progress::QuestType::WaitTime),
      _cooldownParam(std::move(cooldownParam)) {}

ChangeQuestCommand::ChangeQuestCommand(std::string id, std::string questTitle, std::string questDescription,
                                       world::InteractiveObjectID interactiveObjectId,
                                       std::vector<std::shared_ptr<progress::CollectibleParam>> collectibleParams)
    : _id(std::move(id)),
      _questTitle(std::move(questTitle)),
      _questDescription(std::move(questDescription)),
      _interactiveObjectId(interactiveObjectId),
      _kind(progress::QuestType::Collect),
      _collectibleParams(std::move(collectibleParams)) {}

void ChangeQuestCommand::Execute() {
  progress::IQuestsModel& quests = app::Injected(QuestsModel, "ChangeQuestCommand", "QuestsModel");
  // Must be read before RemoveQuest: afterwards the lookup would find nothing, and a marked quest
  // would come back unmarked.
  const bool mark = MarkOf(quests, _id);
  // The old entry goes first because the new one reuses its id and may be of another kind, for
  // example a text quest that becomes a collect quest.
  quests.RemoveQuest(_id);
  // The cases cover the three kinds the constructors can set. A new kind needs its own case here,
  // or the old quest would be removed with nothing added in its place.
  switch (_kind) {
    case progress::QuestType::TextDescription:
      quests.AddNewTextQuest(_id, _questTitle, _questDescription, _interactiveObjectId, mark);
      break;
    case progress::QuestType::WaitTime:
      quests.AddNewCooldownQuest(_id, _questTitle, _questDescription, _interactiveObjectId, _cooldownParam, mark);
      break;
    case progress::QuestType::Collect:
      quests.AddNewCollectibleQuest(_id, _questTitle, _questDescription, _interactiveObjectId, _collectibleParams,
                                    mark);
      break;
  }
  RaiseDone();
}

// Does not bring back the quest that Execute replaced: its texts and kind were not saved, so the
// log ends up with no quest of this id.
void ChangeQuestCommand::Undo() { app::Injected(QuestsModel, "ChangeQuestCommand", "QuestsModel").RemoveQuest(_id); }

void ChangeQuestCommand::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestsModel", QuestsModel);
  Injectable::DeclareDependencies(d);
}

// The empty texts and the object id are used only by Undo; Execute needs nothing but the quest id.
RemoveQuestCommand::RemoveQuestCommand(std::string id)
    : RemoveQuestCommand(std::move(id), "", "", world::InteractiveObjectID::NPC_Attic_Book) {}

// Gives Undo real texts and an object to restore. They come from the caller and are not compared
// with the quest that Execute removes.
RemoveQuestCommand::RemoveQuestCommand(std::string id, std::string title, std::string description,
                                       world::InteractiveObjectID interactiveObjectId)
    : _id(std::move(id)),
      _title(std::move(title)),
      _description(std::move(description)),
      _interactiveObjectId(interactiveObjectId) {}

void RemoveQuestCommand::Execute() {
  app::Injected(QuestsModel, "RemoveQuestCommand", "QuestsModel").RemoveQuest(_id);
  RaiseDone();
}

// Adds a text quest whatever kind was removed, and without a mark: a marked collect quest comes
// back as an unmarked text quest without its targets.
void RemoveQuestCommand::Undo() {
  app::Injected(QuestsModel, "RemoveQuestCommand", "QuestsModel")
      .AddNewTextQuest(_id, _title, _description, _interactiveObjectId, false);
}

void RemoveQuestCommand::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestsModel", QuestsModel);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
