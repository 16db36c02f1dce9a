#pragma once

#include <memory>
#include <string>

#include "core/di/injectable.h"
#include "scenarios/commands/i_command.h"
#include "ui/i_dialogue_mediator.h"

namespace scenarios::commands {

// Shows one dialogue line and finishes when the player presses the box's continue button; Undo stops
// listening, so a later press reaches nothing. With no dialogue box registered the line is logged as a
// warning and the command finishes at once, so that a chain never waits for a box that cannot appear.
class ShowDialogCommand final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<ui::IDialogueMediator> DialogueMediator;

  ShowDialogCommand(std::string text, bool selfMessage, bool phoneMessage,
                    world::InteractiveObjectID interactiveObjectPerfID);
  void Execute() override;
  void Undo() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Delegate<void()> ContinueHandler() { return engine::MakeDelegate(this, &ShowDialogCommand::OnContinue); }
  void OnContinue();

  std::string _text;
  bool _selfMessage;
  bool _phoneMessage;
  world::InteractiveObjectID _interactiveObjectPerfID;
};

}  // namespace scenarios::commands
