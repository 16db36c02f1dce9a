#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/di/injectable.h"
#include "progress/i_quests_model.h"
#include "scenarios/commands/i_command.h"
#include "world/i_interactive_objects_manager.h"

namespace scenarios::commands {

// Waits until every target of a collect quest is held and the player then taps the quest's person: the
// person listens for the tap exactly while all targets are held. A missing quest or one of another kind is
// logged and never finishes. The listener is removed from the very object it was added to, whatever became
// of the quest since.
class WaitForCompleteQuest final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<progress::IQuestsModel> QuestsModel;
  std::shared_ptr<world::IInteractiveObjectsManager> InteractiveObjectsManager;

  explicit WaitForCompleteQuest(std::string id);
  void Execute() override;
  void Undo() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Delegate<void()> CheckHandler() { return engine::MakeDelegate(this, &WaitForCompleteQuest::Check); }
  world::IInteractiveObjectsManager::ClickHandler TapHandler() {
    return engine::MakeDelegate(this, &WaitForCompleteQuest::OnTap);
  }
  void Check();
  void OnTap();
  void StopListening();

  std::string _id;
  // The object the tap listener is on, while it is.
  std::optional<world::InteractiveObjectID> _listeningOn;
};

}  // namespace scenarios::commands
