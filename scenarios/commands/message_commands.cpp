/*
 * A pair of mirrored commands on the messages model: what one does in Execute, the other does in
 * Undo. Both identify a message by its id, and both raise Done before Execute returns.
 */
#include "scenarios/commands/message_commands.h"

#include "app/time/injected.h"

namespace scenarios::commands {

AddMessageToPlayer::AddMessageToPlayer(std::shared_ptr<progress::Message> message) : _message(std::move(message)) {}

void AddMessageToPlayer::Execute() {
  app::Injected(MessagesModel, "AddMessageToPlayer", "MessagesModel").AddMessage(_message);
  RaiseDone();
}

void AddMessageToPlayer::Undo() {
  app::Injected(MessagesModel, "AddMessageToPlayer", "MessagesModel").RemoveMessage(_message->Id);
}

void AddMessageToPlayer::DeclareDependencies(core::di::DependencySink& d) {
  d("MessagesModel", MessagesModel);
  Injectable::DeclareDependencies(d);
}

// The placeholder lets Undo work in a chain rebuilt after a restart, where this command may never
// have executed. It is built from _id, not from the moved-from parameter, which is right only
// because _id is declared before _remembered.
RemoveMessageFromPlayer::RemoveMessageFromPlayer(std::string id)
    : _id(std::move(id)), _remembered(std::make_shared<progress::Message>(_id, "", progress::RecencyStatus::New, "")) {}

void RemoveMessageFromPlayer::Execute() {
  progress::IMessagesModel& messages = app::Injected(MessagesModel, "RemoveMessageFromPlayer", "MessagesModel");
  // Clears the placeholder or an earlier find, so that Undo cannot add back a message this run did
  // not remove.
  _remembered = nullptr;
  for (const auto& message : messages.Messages()) {
    if (message && message->Id == _id) {
      // Taken before RemoveMessage, while the model still lists the message; the shared pointer
      // keeps it alive after the removal.
      _remembered = message;
      break;
    }
  }
  messages.RemoveMessage(_id);
  RaiseDone();
}

void RemoveMessageFromPlayer::Undo() {
  if (_remembered) app::Injected(MessagesModel, "RemoveMessageFromPlayer", "MessagesModel").AddMessage(_remembered);
}

void RemoveMessageFromPlayer::DeclareDependencies(core::di::DependencySink& d) {
  d("MessagesModel", MessagesModel);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
