#pragma once

#include <memory>
#include <string>

#include "core/di/injectable.h"
#include "progress/i_messages_model.h"
#include "scenarios/commands/i_command.h"

namespace scenarios::commands {

// Adds a phone message; Undo removes the message of its id.
class AddMessageToPlayer final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<progress::IMessagesModel> MessagesModel;

  explicit AddMessageToPlayer(std::shared_ptr<progress::Message> message);
  void Execute() override;
  void Undo() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::shared_ptr<progress::Message> _message;
};

// Removes the phone message of that id and remembers it; Undo adds the remembered message back. Before any
// Execute the remembered message carries only the id (status New, no sender, no text); an Execute that found
// no such message remembers nothing, and Undo then adds nothing.
class RemoveMessageFromPlayer final : public ICommand, public core::di::Injectable {
 public:
  std::shared_ptr<progress::IMessagesModel> MessagesModel;

  explicit RemoveMessageFromPlayer(std::string id);
  void Execute() override;
  void Undo() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::string _id;
  std::shared_ptr<progress::Message> _remembered;
};

}  // namespace scenarios::commands
