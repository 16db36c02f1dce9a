/*
 * Puts one dialogue line on screen through the mediator and stays unfinished until the continue
 * event arrives. Execute subscribes, OnContinue unsubscribes and raises done, and Undo
 * unsubscribes without raising done.
 */
#include "scenarios/commands/show_dialog_command.h"

#include "engine/log.h"

namespace scenarios::commands {

ShowDialogCommand::ShowDialogCommand(std::string text, bool selfMessage, bool phoneMessage,
                                     world::InteractiveObjectID interactiveObjectPerfID)
    : _text(std::move(text)),
      _selfMessage(selfMessage),
      _phoneMessage(phoneMessage),
      _interactiveObjectPerfID(interactiveObjectPerfID) {}

void ShowDialogCommand::Execute() {
  if (!DialogueMediator) {
    engine::Log::Warning("[ShowDialogCommand] No dialogue box to show: " + _text);
    RaiseDone();
    return;
  }
  // Subscribed before the message is shown, so a continue event raised during ShowMessage is not
  // missed.
  DialogueMediator->ContinueButtonClicked().Subscribe(ContinueHandler());
  DialogueMediator->ShowMessage(_interactiveObjectPerfID, _text, _selfMessage, _phoneMessage);
}

void ShowDialogCommand::Undo() {
  if (DialogueMediator) DialogueMediator->ContinueButtonClicked().Unsubscribe(ContinueHandler());
}

void ShowDialogCommand::OnContinue() {
  // Removed before done is raised, so that this line no longer listens when a following dialogue
  // command subscribes to the same event.
  DialogueMediator->ContinueButtonClicked().Unsubscribe(ContinueHandler());
  RaiseDone();
}

void ShowDialogCommand::DeclareDependencies(core::di::DependencySink& d) {
  d("DialogueMediator", DialogueMediator);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
