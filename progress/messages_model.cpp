/*
 * Works directly on the message map and new-data flag of the loaded game state, so no copy has to
 * be kept in step. Adding, rewriting or re-marking a message writes the data and sets the flag
 * before OnModelChange is raised. Removal raises the event first and only then decides whether the
 * flag may clear.
 */
#include "progress/messages_model.h"

#include <algorithm>
#include <stdexcept>

#include "app/time/injected.h"
#include "engine/log.h"

namespace progress {

void MessagesModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  Injectable::DeclareDependencies(d);
}

// Asked again on each call, unlike the cached map pointer; throws logic_error while no state is
// loaded.
app::GameState& MessagesModel::State() {
  app::GameState* state = app::Injected(SaveController, "MessagesModel", "SaveController").GetGameState();
  if (!state) throw std::logic_error("[MessagesModel] No game state is loaded");
  return *state;
}

void MessagesModel::OnInjected() {
  // Before the first load there is no map yet: it is taken at first use then.
  if (SaveController)
    if (app::GameState* state = SaveController->GetGameState()) messages_ = &state->Messages;
}

MessagesModel::MessageMap& MessagesModel::Map() {
  if (!messages_) messages_ = &State().Messages;
  return *messages_;
}

bool MessagesModel::HasNewData() { return State().MessagesHasNewData; }

void MessagesModel::HasNewData(bool value) {
  State().MessagesHasNewData = value;
  if (value) return;
  // Statuses change before OnDataRead, so its listeners find the messages already read.
  for (auto& [id, message] : Map())
    if (message) message->Status = RecencyStatus::Readed;
  OnDataRead.Raise();
}

std::vector<std::shared_ptr<Message>> MessagesModel::Messages() {
  std::vector<std::shared_ptr<Message>> messages;
  for (const auto& [id, message] : Map()) messages.push_back(message);
  return messages;
}

void MessagesModel::AddMessage(std::shared_ptr<Message> message) {
  if (!message) return;
  MessageMap& messages = Map();
  if (messages.contains(message->Id))
    engine::Log::Error("Message with id \"" + message->Id + "\" already exists");
  messages.insert_or_assign(message->Id, message);
  State().MessagesHasNewData = true;
  OnModelChange.Raise();
}

void MessagesModel::RemoveMessage(const std::string& id) {
  MessageMap& messages = Map();
  if (messages.erase(id) == 0) return;
  OnModelChange.Raise();
  // Null entries do not count as new. With one New and one Readed message, removing the Readed one
  // keeps the flag, while removing the New one clears it.
  const bool anyNew = std::ranges::any_of(
      messages, [](const auto& entry) { return entry.second && entry.second->Status == RecencyStatus::New; });
  if (!anyNew) HasNewData(false);
}

void MessagesModel::ChangeMessageById(const std::string& id, const std::string& message) {
  MessageMap& messages = Map();
  auto it = messages.find(id);
  // An entry holding a null pointer is treated like an unknown id.
  if (it == messages.end() || !it->second) {
    engine::Log::Error("Message with id \"" + id + "\" does not exist");
    return;
  }
  it->second->Text = message;
  State().MessagesHasNewData = true;
  OnModelChange.Raise();
}

void MessagesModel::ChangeMessageStatus(const std::shared_ptr<Message>& message, RecencyStatus status) {
  if (!message) return;
  // Written through the caller's pointer, with no lookup in the map.
  message->Status = status;
  State().MessagesHasNewData = true;
  OnModelChange.Raise();
}

}  // namespace progress
