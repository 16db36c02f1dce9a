#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/di/injectable.h"
#include "progress/i_quests_model.h"
#include "scenarios/commands/i_command.h"

namespace scenarios::commands {

// Adds an unmarked text quest; Undo removes it.
class AddTextQuestCommand final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<progress::IQuestsModel> QuestsModel;

  AddTextQuestCommand(std::string id, std::string title, std::string description,
                      world::InteractiveObjectID interactiveObjectId);
  void Execute() override;
  void Undo() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::string _id;
  std::string _title;
  std::string _description;
  world::InteractiveObjectID _interactiveObjectId;
};

// Adds an unmarked collect quest; Undo removes it.
class AddCollectableQuestCommand final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<progress::IQuestsModel> QuestsModel;

  AddCollectableQuestCommand(std::string id, std::string title, std::string description,
                             world::InteractiveObjectID interactiveObjectId,
                             std::vector<std::shared_ptr<progress::CollectibleParam>> collectibleParams);
  void Execute() override;
  void Undo() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::string _id;
  std::string _title;
  std::string _description;
  world::InteractiveObjectID _interactiveObjectId;
  std::vector<std::shared_ptr<progress::CollectibleParam>> _collectibleParams;
};

// Replaces the quest of that id by a quest of the kind the constructor fixed, keeping its mark (unmarked
// when the log had no such quest); Undo removes it.
class ChangeQuestCommand final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<progress::IQuestsModel> QuestsModel;

  // A text quest.
  ChangeQuestCommand(std::string id, std::string questTitle, std::string questDescription,
                     world::InteractiveObjectID interactiveObjectId);
  // A wait-time quest.
  ChangeQuestCommand(std::string id, std::string questTitle, std::string questDescription,
                     world::InteractiveObjectID interactiveObjectId,
                     std::shared_ptr<progress::CooldownParam> cooldownParam);
  // A collect quest.
  ChangeQuestCommand(std::string id, std::string questTitle, std::string questDescription,
                     world::InteractiveObjectID interactiveObjectId,
                     std::vector<std::shared_ptr<progress::CollectibleParam>> collectibleParams);

  progress::QuestType Kind() const { return _kind; }
  void Execute() override;
  void Undo() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::string _id;
  std::string _questTitle;
  std::string _questDescription;
  world::InteractiveObjectID _interactiveObjectId;
  progress::QuestType _kind;
  std::shared_ptr<progress::CooldownParam> _cooldownParam;
  std::vector<std::shared_ptr<progress::CollectibleParam>> _collectibleParams;
};

// Removes the quest; Undo adds a text quest with that id back (empty texts, bound to NPC_Attic_Book, unless
// the texts and the object were given).
class RemoveQuestCommand final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<progress::IQuestsModel> QuestsModel;

  explicit RemoveQuestCommand(std::string id);
  RemoveQuestCommand(std::string id, std::string title, std::string description,
                     world::InteractiveObjectID interactiveObjectId);
  void Execute() override;
  void Undo() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::string _id;
  std::string _title;
  std::string _description;
  world::InteractiveObjectID _interactiveObjectId;
};

}  // namespace scenarios::commands
